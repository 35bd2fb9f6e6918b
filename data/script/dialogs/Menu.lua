-- The menu, and the question that the program asks before anything is lost.

local MENU_WIDTH, ROW_HEIGHT = 860, 136

-- The program hides the buttons that do not fit the scene; the others close ranks.
local function stackButtons(menu)
    local shown = {}
    for _, name in ipairs(menu.order) do
        local button = menu:getChild(name)
        if button.visible then
            shown[#shown + 1] = button
        end
    end
    for row, button in ipairs(shown) do
        button.y = 40 + ROW_HEIGHT * (row - (#shown + 1) / 2)
    end
end

local buttons, order = {}, {}
for row, entry in ipairs {
    {"close", "BUTTON_RESUME", "green"},
    {"try_again", "BUTTON_TRY_AGAIN", "teal"},
    {"map", "BUTTON_MAP", "teal"},
    {"players", "BUTTON_PLAYERS", "teal"},
    {"settings", "BUTTON_SETTINGS", "teal"},
    {"howtoplay", "BUTTON_HOW_TO_PLAY", "teal"},
    {"credits", "BUTTON_CREDITS", "teal"},
    {"quit", "BUTTON_QUIT", "coral"},
} do
    order[row] = entry[1]
    -- Listed backwards: the back key clicks the last closing button, and that must be "close", not "map".
    table.insert(buttons, 1, Widgets.button(entry[1], entry[2], entry[3], 0, 0, 600))
end

dialogs.main_menu = Widgets.dialog("MenuDialog", "MENU_HEADER", MENU_WIDTH, 1040, buttons, {
    order = order, onShow = stackButtons,
})

dialogs.map_overlay = with(dialogs.main_menu, {class = "MapOverlay"})

dialogs.yes_no = Widgets.dialog("YesNoDialog", nil, 1160, 620, {
    Widgets.image("icon_warning:ui", -460, -60, {name = "warning"}),
    Widgets.label(nil, 0, -50, 54, {name = "message", maxWidth = 820}),
    Widgets.button("yes", "BUTTON_YES", "green", -220, 180, 360),
    Widgets.button("no", "BUTTON_NO", "coral", 220, 180, 360),
    Widgets.closeButton(1160, 620),
})
