animationsDesc = {
    {
        name = "preShift",
        Story.say("wren", "STORY_HOUSE2_1"),
        Story.say("hero", "STORY_HOUSE2_2"),
    },
}
