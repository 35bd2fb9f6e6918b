-- A full house. Bram comes over from the café to help.

local arrive, wake, cry = Guests.arrive, House.wake, House.cry

levelDesc = Day.describe(House.room(2, House.menu(), true), {
    hasEventBar = true,
    objects = {Helpers.cleaner(890, 900), Mouse.describe(2180, 660)},
    triggers = {
        wake(2500, 1, {size = 2}),
        arrive(4000, {"student", "student"}),
        cry(7000),
        arrive(6000, {"banker"}, {place = "counter"}),
        wake(6000, 2, {steps = 2}),
        arrive(6000, {"gardener", "banker"}, {steps = 2}),
        arrive(9000, {"student"}, {place = "counter", size = 2}),
        cry(6000),
        wake(6000, 1, {size = 2}),
        arrive(6000, {"student", "gardener"}),
        arrive(7000, {"banker"}, {place = "counter"}),
    },
})
