animationsDesc = {
    {
        name = "prologue",
        Story.walk("hero", 1530, 800),
        Story.say("hero", "STORY_PROLOGUE_1"),
        Story.walk("hero", 860, 860),
        Story.say("hero", "STORY_PROLOGUE_2"),
    },
}
