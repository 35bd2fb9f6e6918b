-- The café's floor plan. Between x 200 and 2230 and y 120 and 1330 the room is in view at every window shape.

local SECTION = "room1"
local TABLES = {{530, 990}, {1190, 990}, {860, 1270}, {1520, 1270}}

local function worktopPlace(number)
    local x = 167 + 170 * number
    return {x = x, y = 460, workPos = {x, 660}}
end

Cafe = {}

-- The room with up to four tables, and up to six stations from left to right. A station is an ingredient's name, or
-- a table of that name and further keys.
function Cafe.room(tableCount, stations)
    local objects = {
        Furniture.counter(SECTION, 1980, 960),
        Furniture.lookout {{{1440, 800}, {1570, 800}}, {{1440, 700}, {1570, 700}}, {{1440, 600}, {1570, 600}}},
        Furniture.ornament("plant", SECTION, 2120, 1320),
    }
    for number, station in ipairs(stations) do
        local keys = type(station) == "table" and station or {station}
        objects[#objects + 1] = Stations.describe(keys[1], SECTION, worktopPlace(number), keys)
    end
    for number = 1, tableCount do
        objects = joined(objects, Furniture.table("table" .. number, SECTION, unpack(TABLES[number])))
    end

    return {
        section = SECTION, objects = objects, door = {1530, 490}, heroStart = {860, 760},
        walls = {{0, 0, 2440, 480}, {200, 480, 1320, 600}}, kitchen = {{230, 250}, {1294, 600}},
    }
end
