-- Nobody wants to watch a friend eat: each order has to come in one go. The last ones fill the whole tray.

local arrive = Guests.arrive

levelDesc = Day.describe(Cafe.room(3, {"coffee", "tea", "cake", "croissant"}), {
    hasEventBar = true,
    values = {moodDropTime = 12000},
    triggers = {
        arrive(4000, {"student", "gardener"}),
        arrive(9000, {"banker"}, {place = "counter", size = 2}),
        arrive(8000, {"granny", "painter"}),
        arrive(9000, {"gardener"}, {size = 2}),
        arrive(9000, {"student", "banker"}, {size = 3}),
        arrive(10000, {"painter"}, {place = "counter", size = 2}),
        arrive(7000, {"granny", "granny"}, {size = 3}),
    },
})
