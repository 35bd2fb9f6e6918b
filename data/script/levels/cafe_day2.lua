-- A third table, and the first menu of the player's own choice.

local arrive = Guests.arrive

levelDesc = Day.describe(Cafe.room(3, Cafe.menu()), {
    values = {moodDropTime = 11000},
    objects = {Cafe.cat(), Mouse.describe(290, 690)},
    lessons = {"LESSON_TRAY"},
    triggers = {
        arrive(2500, {"student", "student"}),
        arrive(9000, {"granny"}, {steps = 2}),
        arrive(8000, {"banker"}, {place = "counter"}),
        arrive(9000, {"painter", "gardener"}),
        arrive(9000, {"student"}, {place = "counter", size = 2}),
        arrive(8000, {"banker", "granny"}),
        arrive(9000, {"gardener"}),
        arrive(6000, {"painter"}, {place = "counter"}),
    },
})
