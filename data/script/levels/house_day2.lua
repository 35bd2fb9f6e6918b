-- Nanny Wren moves in with the twins, and the croissants run out.

local arrive, wake, cry = Guests.arrive, House.wake, House.cry

levelDesc = Day.describe(House.room(2, House.menu(), true), {
    values = {moodDropTime = 10000},
    lessons = {"LESSON_NURSERY", "LESSON_STOCK"},
    objects = {Mouse.describe(290, 690)},
    triggers = {
        cry(2500),
        wake(9000, 2, {wishes = {{"#croissant", "#croissant"}}}),
        arrive(8000, {"gardener", "student"}),
        arrive(8000, {"banker"}, {place = "counter", wishes = {{"#croissant", "#coffee"}}}),
        wake(8000, 1, {size = 2}),
        cry(7000),
        arrive(7000, {"student", "banker"}),
        wake(9000, 2),
        arrive(6000, {"gardener"}, {place = "counter"}),
    },
})
