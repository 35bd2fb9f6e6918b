-- The counters of diamonds and coins on the map and in the rooms. The scenes find their parts by name.

Counters = {}

local WIDTH, HEIGHT = 290, 96

-- The diamond comes first, as the first "icon" is taken for it, and lies where the scenes let it sparkle: 300 to the
-- left of the origin.
function Counters.group(x, y)
    local diamonds = Widgets.panel("counter:ui", -165, 0, WIDTH, HEIGHT, {
        class = "Button", name = "hud_diamond", highlightAlpha = 0, clickSound = "button:default",
        hasHighlightFrame = false, hasPressedDownFrame = false, hasDisabledFrame = false,
        children = {
            Widgets.label(nil, -8, 0, 56, {name = "label"}),
            Widgets.iconButton("icon", "counter_diamond:ui", -135, 0),
            Widgets.iconButton("diamond_plus", "counter_plus:ui", 100, 0),
        },
    })
    local coins = Widgets.panel("counter:ui", 205, 0, WIDTH, HEIGHT, {
        name = "hud_coins",
        children = {
            Widgets.label(nil, 22, 0, 56, {name = "label"}),
            Widgets.image("counter_coin:ui", -135, 0, {name = "icon"}),
        },
    })
    return Widgets.group("hud_counter_group", x, y, {diamonds, coins})
end
