-- The morning after a sleepless night: every step counts, and a full tray saves many.

local arrive, wake = Guests.arrive, House.wake

levelDesc = Day.describe(House.room(2, {"croissant", "coffee", "tea", "cake"}), {
    hasEventBar = true,
    values = {moodDropTime = 12000},
    triggers = {
        wake(4000, 1, {size = 2}),
        arrive(4000, {"banker"}),
        arrive(11000, {"student", "gardener"}),
        wake(4000, 2),
        arrive(12000, {"banker"}, {place = "counter"}),
        arrive(4000, {"gardener"}),
        wake(12000, 1),
        arrive(4000, {"student", "banker"}),
    },
})
