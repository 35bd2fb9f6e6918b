animationsDesc = {
    {
        name = "preShift",
        Story.walk("cleaner", 640, 780),
        Story.say("cleaner", "STORY_CAFE3_1"),
        Story.say("hero", "STORY_CAFE3_2"),
        Story.walkHome("cleaner"),
    },
}
