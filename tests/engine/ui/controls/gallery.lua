-- Every control on one screen of 1024 x 768. The result is the description of a dialog.
--
-- It draws with the font "font" and these images: "panel" and "track" (nine-slice and plain), "plate" and "knob"
-- (normal, highlight, pressed and disabled frames), and "check" and "radio" (those four unchecked, then checked).

local INK = {r = 0.25, g = 0.18, b = 0.14}
local PAPER = {r = 1, g = 0.97, b = 0.9}
local LEFT, RIGHT = 50, 450

local function with(description, keys)
    for key, value in pairs(keys) do
        description[key] = value
    end
    return description
end

local function text(words, x, y, keys)
    local label = {class = "Label", font = "font:default@20", text = words, x = x, y = y, color = INK, alpha1 = 0}
    return with(label, keys or {})
end

local function heading(words, x, y)
    return text(words, x, y, {textSize = 26})
end

local function button(name, x, y, keys)
    return with({
        class = "Button", name = name, image = "plate", x = x + 80, y = y + 25, anchor = "center",
        width = 160, height = 50, autoSize = false, downScale = 0.95,
        borderLeft = 14, borderRight = 14, borderTop = 14, borderBottom = 14,
        label = text(name, 0, 0, {color = PAPER, normal = {alpha = 1}, disabled = {alpha = 0.6}}),
    }, keys or {})
end

local function switch(name, image, x, y, keys)
    return with({
        class = "Switch", name = name, image = image, x = x, y = y,
        children = {text(name, 42, 1, {name = name .. " caption"})},
        init = function(self) self.extraSprite = name .. " caption" end,
    }, keys or {})
end

local function slider(keys)
    return with({class = "Slider", image = "track", button = "knob", incButton = "knob", decButton = "knob"}, keys)
end

local function menuLines()
    local lines = {}
    for number, dish in ipairs {"Soup", "Salad", "Pancakes", "Dumplings", "Noodles", "Curry", "Pie", "Pudding"} do
        lines[number] = text(number .. ". " .. dish .. " of the day, freshly made", 8, (number - 1) * 34)
    end
    return lines
end

return {
    class = "Dialog", name = "gallery", image = "panel", width = 860, height = 620, autoCenter = true,
    borderLeft = 14, borderRight = 14, borderTop = 14, borderBottom = 14,
    coverColor = {a = 0.8, r = 0.15, g = 0.35, b = 0.4},

    components = {
        heading("Buttons", LEFT, 30),
        button("Play", LEFT, 75, {fireKey = {"#0d"}, init = function(self) self.tooltip = "Starts the day" end}),
        button("Flash", LEFT + 180, 75, {flash = true}),
        button("Disabled", LEFT, 140, {enabled = false}),
        button("A link that shrinks", LEFT + 180, 140, {class = "ButtonURL", url = "http://example.org/"}),

        heading("Switches", RIGHT, 30),
        switch("Music", "check", RIGHT, 80, {checked = true}),
        switch("Hints", "check", RIGHT, 120),
        switch("Locked", "check", RIGHT, 160, {checked = true, enabled = false}),
        switch("Easy", "radio", RIGHT + 190, 80, {group = 1, checked = true}),
        switch("Normal", "radio", RIGHT + 190, 120, {group = 1}),
        switch("Hard", "radio", RIGHT + 190, 160, {group = 1}),

        heading("Slider", LEFT, 240),
        slider {
            name = "Volume", x = LEFT + 20, y = 295, width = 300, height = 20, value = 0.3,
            minX = 10, minY = 10, maxX = 290, maxY = 10,
        },

        heading("Text input", LEFT, 370),
        {
            class = "InputLabel", name = "Name", image = "track", x = LEFT, y = 415, width = 340, height = 40,
            label = text("", 8, 6), text = "Tamsa",
        },

        heading("Scroll panel", RIGHT, 240),
        {
            class = "ScrollPanel", name = "Menu", x = RIGHT, y = 290, width = 300, height = 200,
            verticalScroll = slider {vertical = true, width = 20, height = 140},
            horizontalScroll = slider {width = 240, height = 20},
            components = menuLines(),
        },

        text("A label wraps its words at the width that it is given, and the dialog around all this is a nine-slice "
            .. "sprite on a cover colour.", LEFT, 530, {maxWidth = 760, wrapStyle = "word"}),
    },
}
