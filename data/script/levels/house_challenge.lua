local arrive = Guests.arrive

levelDesc = Day.describe(House.room(2, {"croissant", "coffee", "tea", "cake"}), {
    triggers = {
        arrive(1500, {"student", "gardener"}),
        arrive(7000, {"banker"}, {place = "counter"}),
        arrive(7000, {"gardener"}),
        arrive(8000, {"student", "banker"}),
        arrive(8000, {"student"}, {place = "counter"}),
        arrive(7000, {"gardener", "banker"}),
    },
})
