-- The inspector may call at any moment, so no table or bed may be left untidy for long.

local arrive, wake = Guests.arrive, House.wake

levelDesc = Day.describe(House.room(2, {"croissant", "coffee", "tea", "cake"}), {
    hasEventBar = true,
    values = {moodDropTime = 11000},
    triggers = {
        arrive(4000, {"student", "gardener"}),
        wake(7000, 1),
        arrive(8000, {"banker"}),
        wake(9000, 2, {size = 2}),
        arrive(8000, {"gardener", "banker"}),
        arrive(8000, {"student"}, {place = "counter"}),
        wake(7000, 1),
        arrive(8000, {"student", "student"}),
    },
})
