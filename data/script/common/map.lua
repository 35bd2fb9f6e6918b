-- What the episodes of the map are made of. An episode is 2048 x 1536; the widest window shows y from 230 to 1380.

Map = {}

setups = setups or {}
setups.day_button = {
    group = 1, hasHighlightFrame = false, hasPressedDownFrame = false, hasDisabledFrame = false,
    downScale = 0.94, onSound = "button:default",
    levelLabelFont = "main_stroke_font:fonts@64", levelLabelColor = Style.ink,
}

-- Scenery is drawn in the order of its bottom edge plus its floor.
local BEHIND_ALL = -10000

local function scenery(name, image, x, y, keys)
    return with({class = "SpriteExt", name = name, image = image .. ":map_scene", x = x, y = y}, keys)
end

-- An ornament that appears on (x, y) when the shift is completed.
function Map.pin(shift, picture, x, y, frameTime)
    return scenery("pin_" .. shift, "pin_" .. picture, x, y, {anchor = "bottom", pinFrameTime = frameTime})
end

-- Its dialogs hand out the reward.
function Map.surpriseBox(episode, shift, x, y)
    return Widgets.iconButton(("box_%d_%d"):format(episode, shift), "surprisebox:map_scene", x, y, {
        class = "SurpriseBoxSprite", episodeId = episode, indexId = shift, openImage = "surprisebox_open:map_scene",
        dialogClosed = "surprise_box_closed", dialogAvailable = "surprise_box_available",
        dialogSpent = "surprise_box_spent",
    })
end

function Map.shop(episode, x, y)
    return Widgets.iconButton("shop_" .. episode, "button_shop:map_scene", x, y)
end

-- The "levelDesc" of an episode with its days at the given {x, y}, in the order of their shifts.
function Map.episode(episode, days, others)
    local descriptions = {
        scenery("background", "episode" .. episode, 0, 0, {floor = BEHIND_ALL, fixSeamsWithUVOffset = true}),
        -- The clouds drift between these two places.
        scenery("cloud_left", "cloud", 0, 100),
        scenery("cloud_right", "cloud", 1660, 100),
    }
    for shift, place in ipairs(days) do
        descriptions[#descriptions + 1] = {
            class = "DaySprite", name = ("day_%d_%d"):format(episode, shift),
            episodeId = episode, indexId = shift, x = place[1], y = place[2],
        }
    end

    local objects = {}
    for index, description in ipairs(joined(descriptions, others)) do
        objects[index] = {object = description}
    end
    return {objects = objects}
end
