-- The settings and the profiles.

local function dialogOf(node)
    while node.parent and not node.isSettings do
        node = node.parent
    end
    return node
end

local function switch(key)
    return Widgets.image("checkbox:ui", 0, 0, {
        class = "Switch", name = key, highlightAlpha = 0, onSound = "button:default", offSound = "button:default",
        onClick = function(self) dialogOf(self)[key] = self.checked end,
    })
end

-- Every change is saved, so a drag moves the volume in steps.
local VOLUME_STEPS = 20

local function slider(key)
    return Widgets.image("slider_track:ui", 170, 0, {
        class = "Slider", name = key, minX = -190, maxX = 190,
        button = Widgets.image("slider_thumb:ui", 0, 0, {
            class = "Button", hasHighlightFrame = false, hasPressedDownFrame = false, hasDisabledFrame = false,
        }),
        valueChanged = function(self)
            dialogOf(self)[key] = math.floor(self.value * VOLUME_STEPS + 0.5) / VOLUME_STEPS
        end,
    })
end

local function row(number, textId, control)
    return Widgets.group(nil, 0, 130 * number - 380, {Widgets.label(textId, -400, -2, 54, {anchor = "left"}), control})
end

-- The window can also leave the full screen by itself.
local function showSwitches(self)
    for _, key in ipairs {"fullscreen", "usehints"} do
        self:getChild(key).checked = self[key]
    end
end

dialogs.settings = Widgets.dialog("SettingsDialog", "BUTTON_SETTINGS", 1040, 860, {
    row(1, "SETTING_MUSIC", slider("musicvolume")),
    row(2, "SETTING_SOUND", slider("soundvolume")),
    row(3, "SETTING_FULLSCREEN", switch("fullscreen")),
    row(4, "SETTING_HINTS", switch("usehints")),
    Widgets.button("close", "BUTTON_OK", "green", 0, 305, 360),
}, {
    isSettings = true, onTick = showSwitches,
    onShow = function(self)
        for _, key in ipairs {"musicvolume", "soundvolume"} do
            self:getChild(key).value = self[key]
        end
        showSwitches(self)
    end,
})

local MAX_PLAYERS = 5

local function playerRow(dialog, entry, number)
    local choose = Widgets.button("player" .. number, nil, entry.current and "green" or "teal", -66, 0, 640, {
        onClick = function() dialog:selectPlayer(entry.name) end,
    })
    choose.label.text = entry.name
    local beside = entry.current and Widgets.image("checkbox_full:ui", 330, 0) or
                       Widgets.iconButton("delete" .. number, "button_close:ui", 330, 0, {
                           onClick = function() dialog:deletePlayer(entry.name) end,
                       })
    return Widgets.group(nil, 0, 136 * number - 488, {choose, beside})
end

dialogs.player_select = Widgets.dialog("PlayerSelectDialog", "BUTTON_PLAYERS", 1000, 1080, {
    Widgets.panel("inset:ui", 0, -80, 850, 730),
    Widgets.group("rows", 0, 0, {}),
    Widgets.button("new_player", "BUTTON_NEW_PLAYER", "coral", 0, 405, 520),
    Widgets.closeButton(1000, 1080),
}, {
    showPlayers = function(self, entries)
        local rows = self:getChild("rows")
        rows:releaseChildren()
        for number, entry in ipairs(entries) do
            rows:newChild(playerRow(self, entry, number))
        end
        self:getChild("new_player").enabled = #entries < MAX_PLAYERS
    end,
})

dialogs.new_player = Widgets.dialog("NameInputDialog", "BUTTON_NEW_PLAYER", 1040, 660, {
    Widgets.label("NAME_PROMPT", 0, -170, 54),
    Widgets.image("name_field:ui", 0, -40, {
        class = "InputLabel", name = "name", maxLength = "14", maxWidth = 540, cursorImage = "caret:ui",
        label = Widgets.label(nil, -280, -34, 56, {anchor = "topLeft", align = "left"}),
    }),
    Widgets.label(nil, 0, 76, 42, {name = "problem", color = Style.berry}),
    Widgets.button("ok", "BUTTON_OK", "green", 0, 205, 360),
    Widgets.closeButton(1040, 660),
})
