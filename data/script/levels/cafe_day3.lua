-- All four tables, and Bram to clean them.

local arrive = Guests.arrive

levelDesc = Day.describe(Cafe.room(4, Cafe.menu()), {
    values = {moodDropTime = 10000},
    hasEventBar = true,
    objects = {Helpers.cleaner(470, 1300), Cafe.cat(), Cafe.spill(1190, 1160), Mouse.describe(2180, 660)},
    lessons = {"LESSON_CLEANER"},
    triggers = {
        arrive(2500, {"gardener", "granny"}),
        arrive(6000, {"student"}),
        arrive(7000, {"banker"}, {place = "counter"}),
        arrive(6000, {"painter", "student"}, {steps = 2}),
        arrive(9000, {"banker", "banker"}),
        arrive(7000, {"student"}, {place = "counter", size = 2}),
        arrive(7000, {"granny"}, {size = 2}),
        arrive(7000, {"gardener", "painter"}),
        arrive(7000, {"banker"}, {place = "counter"}),
        arrive(5000, {"student", "student"}),
    },
})
