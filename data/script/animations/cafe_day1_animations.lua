animationsDesc = {
    {
        name = "preShift",
        Story.walk("hero", 1530, 820),
        Story.play("hero", "cheer", 2),
        Story.say("hero", "STORY_DAY1_1"),
        Story.walk("hero", 860, 820),
        Story.say("hero", "STORY_DAY1_2"),
    },
    {
        name = "postShift",
        Story.walk("hero", 1530, 960),
        Story.play("hero", "cheer", 2),
        Story.say("hero", "STORY_DAY1_3"),
    },
}
