animationsDesc = {
    {
        name = "preShift",
        Story.say("hero", "STORY_HOUSE4_1"),
    },
    {
        name = "postShift",
        Story.walk("hero", 1300, 1260),
        Story.say("hero", "STORY_HOUSE4_2"),
        Story.moment("hero"),
    },
}
