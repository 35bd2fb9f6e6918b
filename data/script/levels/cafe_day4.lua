-- Market day: guests come in waves, and Lio plays for those who have to wait.

local arrive = Guests.arrive

levelDesc = Day.describe(Cafe.room(4, Cafe.menu()), {
    objects = {Helpers.cleaner(470, 1300), Helpers.entertainer(1190, 1310), Cafe.cat(), Mouse.describe(560, 1300)},
    onShiftStartBegin = Cafe.pickBerriesFirst,
    lessons = {"LESSON_ENTERTAINER"},
    triggers = {
        arrive(2500, {"banker", "painter"}),
        arrive(3000, {"granny", "gardener"}, {steps = 2}),
        arrive(3000, {"student"}),
        arrive(9000, {"student"}, {place = "counter"}),
        arrive(12000, {"student", "student"}),
        arrive(3000, {"banker"}, {place = "counter", size = 2}),
        arrive(3000, {"gardener", "painter"}),
        arrive(4000, {"granny"}, {size = 2}),
        arrive(16000, {"banker", "banker"}),
        arrive(3000, {"painter", "student"}),
        arrive(3000, {"gardener"}, {place = "counter"}),
        arrive(4000, {"granny", "granny"}),
    },
})
