-- A food critic is in town, and any guest might be the one. Only those served before they lose a heart are delighted.

local arrive = Guests.arrive

levelDesc = Day.describe(Cafe.room(3, {"coffee", "lemonade", "cake", "waffle", "berries"}), {
    hasEventBar = true,
    values = {moodDropTime = 13000},
    triggers = {
        arrive(4000, {"banker"}),
        arrive(6000, {"student"}, {place = "counter"}),
        arrive(7000, {"painter", "granny"}),
        arrive(8000, {"gardener"}),
        arrive(6000, {"banker"}, {place = "counter"}),
        arrive(8000, {"student", "student"}),
        arrive(7000, {"granny"}),
        arrive(6000, {"painter"}, {place = "counter"}),
        arrive(7000, {"gardener", "banker"}),
    },
})
