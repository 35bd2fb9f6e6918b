-- The first morning in the guest house: breakfast in bed.

local arrive, wake = Guests.arrive, House.wake

levelDesc = Day.describe(House.room(2, {"croissant", "coffee", "tea", "waffle", "berries"}), {
    heroStart = {1530, 520},
    hasStoryFadeOut = false,
    values = {moodDropTime = 11000},
    lessons = {"LESSON_BED", "LESSON_MAKE_BED"},
    objects = {Mouse.describe(1560, 1250)},
    triggers = {
        wake(1500, 1, {wishes = {{"#coffee", "#croissant"}}}),
        arrive(16000, {"student", "gardener"}),
        wake(8000, 2),
        arrive(9000, {"banker"}, {place = "counter"}),
        wake(8000, 1, {size = 2}),
        arrive(8000, {"banker", "student"}),
        wake(9000, 2, {size = 2}),
    },
})
