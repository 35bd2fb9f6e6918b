animationsDesc = {
    {
        name = "preShift",
        Story.walk("hero", 1530, 820),
        Story.say("hero", "STORY_HOUSE1_1"),
        Story.walk("hero", 860, 780),
        Story.say("hero", "STORY_HOUSE1_2"),
    },
}
