-- What lies over the trophy room, and the popup of an earned trophy. rooms/trophyroom.lua has the room.

local BOX_WIDTH, BOX_HEIGHT = 1400, 250
local TEXT_X = 70

local function textBox()
    local info = Widgets.group("infoParent", 0, 0, {
        Widgets.label(nil, TEXT_X, -66, 58, {name = "title", color = Style.berry}),
        Widgets.label(nil, TEXT_X, 0, 42, {name = "description", maxWidth = 1040, y1 = 24, y2 = 0}),
        Widgets.label(nil, TEXT_X, 64, 46, {name = "counter", color = Style.teal}),
        Widgets.iconButton("opener2", "button_right:ui", BOX_WIDTH / 2 - 40, -BOX_HEIGHT / 2 + 30, {scale = 0.8}),
    })
    local opener = Widgets.iconButton("opener", nil, 0, 0, {width = 220, height = 220})
    local icon = Widgets.image("info:trophy_scene", 130 - BOX_WIDTH / 2, 0, {name = "icon", children = {opener}})
    return Widgets.panel("panel:ui", 0, Style.screenHeight - 140, BOX_WIDTH, BOX_HEIGHT, {
        name = "text_box", children = {icon, info},
        init = function(self) self.x = QV.getUnitWidth() / 2 end,
    })
end

scenes.trophy = {
    class = "TrophyScene",
    components = {
        Showroom.backButton(),
        -- A desktop has no share sheet of its own, but the scene places the other button by this one.
        Widgets.button("button_native_share", "BUTTON_SHARE", "teal", 0, 0, 380),
        Widgets.button("button_facebook_share", "BUTTON_SHARE", "green", 0, 0, 380),
        -- Last, so that the panel, opened over a trophy's popup, is read above the share buttons beneath it.
        textBox(),
    },
}

local CARD_WIDTH, CARD_HEIGHT = 1840, 1180

local function corner(number, right, bottom)
    local flip = right and (bottom and "both" or "horizontal") or (bottom and "vertical" or "none")
    local x, y = (CARD_WIDTH / 2 - 130) * (right and 1 or -1), (CARD_HEIGHT / 2 - 130) * (bottom and 1 or -1)
    return Widgets.image(nil, x, y, {name = "corner" .. number, flip = flip})
end

local letter = Widgets.panel("inset:ui", 0, 0, 900, 280, {
    class = "Button", name = "touch_to_write", highlightAlpha = 0.08, clickSound = "button:default",
    hasHighlightFrame = false, hasPressedDownFrame = false, hasDisabledFrame = false,
    children = {Widgets.label(nil, 0, 0, 50, {name = "letterText", maxWidth = 720, color = Style.teal})},
})

dialogs.trophy_detail_popup = {
    class = "MorDialog", name = "trophy_detail_popup",
    doShowAnimation = false, doHideAnimation = false, doDarkenBackground = false,
    components = {
        Widgets.panel("panel:ui", 0, 0, CARD_WIDTH, CARD_HEIGHT, {name = "card", children = {
            corner(1, false, false), corner(2, true, false), corner(3, false, true), corner(4, true, true),
            Widgets.image(nil, -490, 0, {name = "image"}),
            Widgets.label(nil, 330, -320, 100, {name = "header", color = Style.berry}),
            Widgets.label(nil, 330, -100, 56, {name = "message", maxWidth = 880, maxHeight = 280}),
            letter,
            Widgets.label(nil, 0, 450, 60, {name = "logo", text = GAME_TITLE, color = Style.coral}),
            Widgets.label(nil, 0, 515, 36, {name = "link", color = Style.walnut}),
        }}),
    },

    layout = function(self)
        self.width, self.height = QV.getUnitWidth(), QV.getUnitHeight()
        local card = self:getChild("card")
        card.x, card.y = self.width / 2, 690
    end,

    onShow = function()
        scene:getChild("button_facebook_share").visible = true
    end,
}

local function acceptLetter()
    scene:getChild("accept"):onClick()
end

local function cancelLetter()
    scene:getChild("cancel"):onClick()
end

dialogs.trophy_detail_textinput = Widgets.dialog("MorDialog", "TROPHY_LETTER_HEADER", 1700, 376, {
    Widgets.panel("inset:ui", 0, -30, 1560, 110),
    {
        class = "InputLabel", name = "letterTextInput", x = 0, y = -30, width = 1560, height = 110, anchor = "center",
        maxLength = "70", maxWidth = 1480, cursorImage = "caret:ui", selectionColor = Style.sky, borderAlpha = 0,
        label = Widgets.label(nil, -745, -30, 48, {anchor = "topLeft", align = "left"}), onReturn = acceptLetter,
    },
    Widgets.button("accept", "BUTTON_OK", "green", -220, 105, 360),
    Widgets.button("cancel", "BUTTON_CANCEL", "coral", 220, 105, 360),
    -- Without it, the back key would close the trophy as well.
    with(Widgets.closeButton(1700, 376), {onClick = cancelLetter}),
}, {name = "trophy_detail_textinput", autoCenter = false})
