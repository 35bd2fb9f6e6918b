animationsDesc = {
    {
        name = "preShift",
        Story.say("hero", "STORY_CAFE2_1"),
    },
}
