local function reaction(name)
    return {name = name, Story.say("tamsa", "DECORATION_" .. name:upper())}
end

animationsDesc = {
    -- The first visit
    {name = "hint_2_2", Story.say("tamsa", "DECORATION_WELCOME_1"), Story.say("tamsa", "DECORATION_WELCOME_2")},

    reaction("sofa"),
    reaction("picture"),
    reaction("lamp"),
    reaction("rug"),
    reaction("table"),
}
