-- The map's frame: the scroller that the scene fills with the episodes of script/rooms, and the buttons around it.
-- The scene places what stands along the top and the sides; "layout" places the rest.

local EPISODE_WIDTH = 2048
local BOTTOM = Style.screenHeight
local TYPING_MS_PER_CHARACTER = 35

local function fade(node, alpha)
    node:beginAnimation()
    node:addSequentialAnimation(1, {alpha = alpha, duration = 250})
end

local function scroller()
    local stops = {}
    for episode = 1, #episodeLevels do
        stops[episode] = (episode - 0.5) * EPISODE_WIDTH
    end

    local function announce(self, spot)
        player.setLastMapSpot = spot
        scene:getChild("chapterTitle"):show(spot)
    end

    return {
        class = "SwipeSpriteLight", name = "scroll", scrollStart = announce, scrollStop = announce,
        stops = stops, scrollLimitMin = (1 - #stops) * EPISODE_WIDTH, scrollLimitMax = 0,
    }
end

-- The name of the episode in view types itself out.
local function chapterTitle()
    local function shadow(y, size, keys)
        return Widgets.label(nil, 0, y + 5, size, with({alpha = 0.3}, keys))
    end

    local ribbon = Widgets.panel("ribbon:ui", 0, 0, 760, 130, {
        name = "chapterTitleContainer",
        children = {
            shadow(0, 64, {class = "TypeLabel", name = "chapterTitleLabelShadow"}),
            Widgets.caption(nil, 0, 0, 64, {class = "TypeLabel", name = "chapterTitleLabel"}),
        },
    })
    local children = {
        Widgets.image("title_rays:map_scene", 0, -40, {name = "backgroundRays", alpha = 0.5, scale = 0.8}),
        ribbon,
        shadow(-92, 44, {name = "episodeTitleLabelShadow"}),
        Widgets.caption(nil, 0, -92, 44, {name = "episodeTitleLabel"}),
    }

    local function setTitle(title, label, text, characterIndex)
        for _, name in ipairs {label, label .. "Shadow"} do
            local node = title:getChild(name)
            node.text, node.characterIndex = text, characterIndex
        end
    end

    return Widgets.group("chapterTitle", 0, BOTTOM - 84, children, {
        typedMs = 0, words = "",
        show = function(self, spot)
            if spot ~= self.spot then
                self.spot, self.typedMs, self.words = spot, 0, texts["EPISODE_TITLE_" .. spot + 1]
                setTitle(self, "episodeTitleLabel", texts.MAP_EPISODE:format(spot + 1))
            end
        end,
        onTick = function(self, ms)
            if self.typedMs <= #self.words * TYPING_MS_PER_CHARACTER then
                self.typedMs = self.typedMs + ms
                setTitle(self, "chapterTitleLabel", self.words, self.typedMs / TYPING_MS_PER_CHARACTER)
            end
        end,
    })
end

-- It hangs from its top right corner, and has a badge for what is new in its room.
local function roomEntry(name, image, textId)
    return Widgets.iconButton(name, image .. ":map_scene", 0, 0, {
        anchor = "topRight",
        children = {
            Widgets.caption(textId, -85, 172, 34),
            Widgets.image("badge:map_scene", -36, 36, {name = "collectables_left", visible = false}),
            Widgets.label(nil, -36, 36, 40, {name = "collectables_left_text", visible = false, color = Style.white}),
        },
    })
end

local function dailyButton()
    local function clockPart(name, image, keys)
        return Widgets.image(image .. ":map_scene", -92, -42, with({name = name}, keys))
    end

    local time = {Widgets.label(nil, -38, -2, 44, {text = ":"}), Widgets.label(nil, 38, -2, 44, {text = ":"})}
    for index, name in ipairs {"timeH", "timeM", "timeS"} do
        time[#time + 1] = Widgets.label(nil, (index - 2) * 76, 0, 44, {name = name})
    end

    local children = {
        Widgets.iconButton("daily_btn", "daily_button:map_scene", 0, 0, {downScale = 1}),
        -- The sparkles of a new challenge play along the top of the clock's face, above the countdown.
        clockPart("time_bg", "daily_face"),
        clockPart("clock_frame_passed", "daily_passed", {
            class = "ThresholdSprite", thresholdMask = "daily_mask:map_scene",
        }),
        clockPart("clock_pointer_little", "daily_hand_little"),
        clockPart("clock_pointer", "daily_hand"),
        Widgets.caption("MAP_DAILY", 56, -66, 48),
        Widgets.image("daily_time:map_scene", 0, 50, {name = "countdown", children = time}),
    }
    for number = 1, 3 do
        children[#children + 1] =
            Widgets.image("diamond_little:shift_start_ui", 54 * number - 52, -12, {name = "little_diamond_" .. number})
    end

    return Widgets.group("daily", 190, BOTTOM - 124, children, {
        show = function(self) fade(self, 1) end,
        hide = function(self) fade(self, 0) end,
    })
end

scenes.map = {
    class = "MapScene",
    components = {
        scroller(),
        Widgets.iconButton("scrollLeft", "button_left:ui", 0, BOTTOM / 2, {anchor = "left"}),
        Widgets.iconButton("scrollRight", "button_right:ui", 0, BOTTOM / 2, {anchor = "right"}),
        chapterTitle(),
        dailyButton(),
        Counters.group(0, 84),
        Widgets.iconButton("menu", "button_menu:map_scene", 0, 0, {
            anchor = "topLeft", children = {Widgets.caption("MENU_HEADER", 85, 172, 34)},
        }),
        roomEntry("trophy", "button_trophy", "MAP_TROPHIES"),
        roomEntry("metagame", "button_decoration", "MAP_DECORATE"),
    },
    layout = function(self)
        self:getChild("chapterTitle").x = QV.getUnitWidth() / 2
    end,
    onShow = function(self)
        -- This game explains challenges when they start. The map's arrows would wait for a hint of this name.
        player:setNeverShowHint("CHALLENGE_MAP")
    end,
}
