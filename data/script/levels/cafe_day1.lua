-- The first day: one guest at a time at first, while the coach explains.

local arrive = Guests.arrive

levelDesc = Day.describe(Cafe.room(2, {"coffee", "tea", "cake", "waffle", "berries"}), {
    heroStart = {1530, 520},
    dontShowEpisodeDialog = true,
    values = {moodDropTime = 14000},
    lessons = {
        "LESSON_SERVE", "LESSON_MAKE", "LESSON_PAY", "LESSON_CLEAN", "LESSON_SERVE_COUNTER", "LESSON_COMPOUND",
        "LESSON_TRAY",
    },
    objects = {Mouse.describe(430, 1310)},
    triggers = {
        arrive(800, {"granny"}, {wishes = {{"#coffee"}}}),
        arrive(27000, {"banker"}, {place = "counter", wishes = {{"#tea"}}}),
        arrive(11000, {"student", "painter"}, {wishes = {{"#cake", "#coffee"}}}),
        arrive(15000, {"gardener"}, {wishes = {{"#waffle#berries"}}}),
        arrive(13000, {"student"}, {place = "counter"}),
        arrive(8000, {"painter", "granny"}),
    },
})
