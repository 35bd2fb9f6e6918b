-- The trophy room: three shelves. The scene gives each trophy its picture.

-- The stories of the level before are not for this room.
animationsList = {} -- luacheck: ignore 121

local CENTRE, SPACING = 1214, 310
local SHELVES = {{y = 320, count = 5}, {y = 650, count = 6}, {y = 980, count = 5}}

local objects = {}
for _, shelf in ipairs(SHELVES) do
    for place = 1, shelf.count do
        objects[#objects + 1] = {
            class = "Object", name = "trophy" .. #objects + 1, anchor = "center", overheadPosition = {0, -10},
            x = CENTRE + SPACING * (place - (shelf.count + 1) / 2), y = shelf.y,
        }
    end
end
objects[#objects + 1] = Widgets.image("shine:trophy_scene", 0, 0, {name = "shine"})

levelDesc = Showroom.describe("background:trophy_scene", objects)
