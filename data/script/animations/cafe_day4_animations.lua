animationsDesc = {
    {
        name = "preShift",
        Story.say("hero", "STORY_CAFE4_1"),
        Story.play("entertainer", "entertain", 3),
        Story.say("entertainer", "STORY_CAFE4_2"),
    },
    {
        name = "postShift",
        Story.walk("hero", 1530, 960),
        Story.say("hero", "STORY_CAFE4_3"),
        Story.play("hero", "cheer", 2),
    },
}
