-- The tutorial's speech bubble. The program sets the text and places the bubble and its pointer.

local TEXT_WIDTH, MIN_WIDTH, PADDING, BUTTON_ROOM = 820, 420, 48, 130

local function fitToText(self)
    local text, button = self:getChild("text"), self:getChild("close")
    local buttonRoom = button.visible and BUTTON_ROOM or 0
    self.width = math.max(MIN_WIDTH, text.width + 2 * PADDING)
    self.height = text.height + 2 * PADDING + buttonRoom
    text.y = -buttonRoom / 2
    button.y = self.height / 2 - 90
end

local function nineSlice(image, keys)
    return Widgets.image(image, 0, 0, with({
        class = "BorderSprite", autoSize = false, borderLeft = 48, borderRight = 48, borderTop = 48, borderBottom = 48,
    }, keys))
end

dialogs.hint = nineSlice("hint_bubble:ui", {
    class = "HintDialog", layout = fitToText,
    components = {
        -- Pressed by the back key only: it has no size to click. The program shows it wherever the back key would
        -- otherwise reach what lies beneath the bubble.
        Widgets.iconButton("back", nil, 0, 0, {width = 0, height = 0}),
        nineSlice("hint_highlight:ui", {name = "highlight", visible = false}),
        Widgets.image("hint_pointer:ui", 0, 0, {name = "pointer", anchor = {x = 44, y = 14}}),
        DialogParts.paragraph(nil, 0, 0, 48, TEXT_WIDTH, {name = "text"}),
        Widgets.button("close", "BUTTON_OK", "green", 0, 0, 260),
    },
})
