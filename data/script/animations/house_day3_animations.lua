animationsDesc = {
    {
        name = "preShift",
        Story.say("cleaner", "STORY_HOUSE3_1"),
    },
}
