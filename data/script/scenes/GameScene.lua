-- The scene in which levels are played: the bar along the bottom, and the prompts over the room.
-- The level finds these nodes by name and spreads them over the window's width. A bar's origin is its bottom centre.

local BAR_HEIGHT = 140
local MIDDLE = -64

local function bar(children)
    return {
        class = "BorderSprite", image = "bar:widebar", autoSize = false, height = BAR_HEIGHT, anchor = "bottom",
        borderLeft = 20, borderRight = 20, borderTop = 20, borderBottom = 20, children = children,
    }
end

local function clock()
    local function part(name, image, keys)
        return Widgets.image(image .. ":widebar", 0, -92, with({name = name}, keys))
    end

    return Widgets.group("clock", 0, 0, {
        part("clock_frame_w", "clock_face"),
        part("clock_frame_passed", "clock_passed", {class = "ThresholdSprite", thresholdMask = "clock_mask:widebar"}),
        part("clock_frame", "clock_frame"),
        part("clock_pointer", "clock_pointer", {pivot = "center"}),
    })
end

local function scoreBar()
    local children = {
        Widgets.image("score_gutter:widebar", 0, 20, {anchor = "left"}),
        Widgets.image("score_bar:widebar", 8, 20, {name = "score_bar", anchor = "left"}),
    }
    for star = 1, 3 do
        children[#children + 1] = Widgets.image("star1:gamescene", 0, 0, {name = star .. "star_indicator"})
        -- The level puts the label higher above the bar than this display has room for.
        local label = Widgets.caption(nil, 0, 0, 32, {name = star .. "star_score"})
        children[#children + 1] = Widgets.group(nil, 0, 20, {label})
    end
    return Widgets.group("scorebar_container", -40, MIDDLE - 2, children)
end

local guiBar = bar {
    Widgets.iconButton("menu", "menu_button:widebar", 0, MIDDLE, {anchor = "left"}),
    Widgets.panel("plate:widebar", 0, MIDDLE, 220, 104, {
        name = "episode_container",
        children = {
            -- On a daily, which has no number, the program centres it on this point.
            Widgets.label(nil, 0, -3, 34, {name = "episode_text", anchor = "bottom"}),
            Widgets.label(nil, 0, 16, 50, {name = "episode_value"}),
        },
    }),
    Widgets.group("trayContainer", 0, MIDDLE - 52, {{class = "Tray", name = "tray", originalY = 0}}, {width = 540}),
    clock(),
    Widgets.group("rightContainer", 0, 0, {
        Widgets.panel("plate:widebar", -205, MIDDLE, 280, 104, {
            name = "score_container",
            children = {
                Widgets.image("icon_coin:ui", -92, 0, {scale = 0.8}),
                Widgets.label("SCORE", 34, -26, 30),
                Widgets.label(nil, 34, 14, 52, {name = "score_value"}),
            },
        }),
        scoreBar(),
    }),
}

-- It hangs from the screen's top right corner, and its panel slides out from behind the ring.
local function challengeBar()
    local function part(name, image, keys)
        return Widgets.image("challenge_" .. image .. ":gamescene", 0, 0, with({name = name}, keys))
    end

    local PANEL_WIDTH, TEXT_WIDTH = 720, 540
    local text = Widgets.label(nil, 30 + TEXT_WIDTH / 2, 0, 40, {
        name = "text", wrapStyle = "word", maxWidth = TEXT_WIDTH,
    })
    local slider = part("slider", "panel", {
        class = "Button", anchor = "left", autoSize = false, width = PANEL_WIDTH, height = 150,
        borderLeft = 44, borderRight = 44, borderTop = 44, borderBottom = 44, children = {text},
    })

    return {
        class = "ChallengeBar", name = "challenge_bar", y = 12, openX = -PANEL_WIDTH - 70, closedX = 0,
        radius = 76, arc = 5.4,
        init = function(self) self.x = QV.getUnitWidth() end,
        children = {
            -- A lost challenge moves the bar into the room, where no screen edge hides the closed panel.
            Widgets.group(nil, 0, 0, {slider}, {clipRect = {-1000, 0, 900, 200}}),
            part("circle", "circle", {
                class = "Button", clickSound = "button:default",
                children = {
                    part("gutter", "gutter"),
                    part("bar", "fill", {class = "ThresholdSprite", thresholdMask = "challenge_mask:gamescene"}),
                    Widgets.image(nil, 0, 0, {name = "icon"}),
                },
            }),
        },
    }
end

local guiHud = {class = "Sprite", children = {challengeBar()}}

local menuBar = bar {
    Widgets.group("choose_your_menu_bg", 0, 0, {
        Widgets.panel("ribbon:ui", 0, 90, 900, 130, {children = {Widgets.caption("CHOOSE_YOUR_MENU", 0, -4, 64)}}),
    }),
    Widgets.button("map", "BUTTON_MAP", "teal", 0, MIDDLE, 280, {anchor = "left"}),
    Widgets.caption(nil, -300, MIDDLE, 60, {name = "episode_choice_text"}),
    Widgets.group("choice_buy", 0, MIDDLE, {}),
    Widgets.button("shop", "BUTTON_SHOP", "coral", 420, MIDDLE, 340),
    Widgets.button("choice_continue", "BUTTON_OPEN", "green", 800, MIDDLE, 380),
}

scenes.game = {class = "GameScene", guiHud = guiHud, guiBar = guiBar, menuBar = menuBar}

blueprints.click_to_continue = Widgets.caption("CLICK_TO_CONTINUE", 0, 0, 52, {alpha = 0})
blueprints.click_to_continue_minigame = blueprints.click_to_continue
blueprints.skip_story = Widgets.button("skip_story", "BUTTON_SKIP", "teal", 0, 0, 240, {
    alpha = 0, anchor = "right", SkipScreenshot = true,
})
for stars = 1, 3 do
    blueprints["star" .. stars .. "_reached_floater"] =
        Widgets.image("stars_reached" .. stars .. ":gamescene", 1213, 700, {alpha = 0, pivot = "center"})
end
