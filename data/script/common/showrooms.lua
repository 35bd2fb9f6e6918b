-- The rooms that are only looked at: the shop and the trophy room.

Showroom = {}

local function nothing() end

-- A level description without a shift. Its stories play on the side, without bars or a button to skip them.
function Showroom.describe(background, objects)
    return {
        class = "MorLevel", isGamePlayLevel = false, autoStartShift = false, dontShowEpisodeDialog = true,
        lockToPlayArea = false, music = "menu", startStory = nothing, endStory = nothing,
        objects = joined({{class = "SpriteExt", name = "background", image = background, floor = -10000}}, objects),
    }
end

-- By its bottom left corner.
function Showroom.backButton()
    local label = Widgets.caption("BUTTON_BACK", 140, -68, 52)
    return Widgets.button("back", nil, "teal", 10, Style.screenHeight - 10, 280, {anchor = "bottomLeft", label = label})
end
