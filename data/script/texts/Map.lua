-- The words of the map, and of the daily challenges that it offers.

table.copy_into(texts, {
    MAP_EPISODE = "Episode %d",
    MAP_TROPHIES = "Trophies",
    MAP_DECORATE = "Decorate",
    MAP_DAILY = "Daily",

    METAGAME_LOCKED_DESC_HEADER = "Not just yet",
    METAGAME_LOCKED_DESC = "Tamsa's own room can be decorated once she has worked a few more days.",
    METAGAME_HINT_2_1 = "Tamsa has a room of her own. Click the sofa button to decorate it!",
    DAILY_INTRODUCTION1 = "Every day cousin Pia stands in for Tamsa, and takes on a challenge for diamonds.",
    DAILY_INTRODUCTION2 = "Today's challenge waits here until the clock runs out.",

    DAILY_CAFE_DESCRIPTION = "Tamsa has the day off. Look after the café!",
    DAILY_HOUSE_DESCRIPTION = "Tamsa has gone sailing. Look after the guests!",
}, 1, true)
