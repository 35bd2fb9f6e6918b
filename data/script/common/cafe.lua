-- The café's floor plan.

local SECTION = "room1"
local TABLES = {{530, 990}, {1190, 990}, {860, 1270}, {1520, 1270}}

Cafe = {}

-- The room with up to four tables; see Stations.onWorktop for the stations.
function Cafe.room(tableCount, stations)
    local room = Furniture.room(SECTION, stations, TABLES, tableCount)
    room.objects[#room.objects + 1] = Furniture.ornament("plant", SECTION, 290, 1320)
    return room
end

-- The worktop from the second day on, when the player chooses the drink and two treats.
function Cafe.menu()
    local chosen = Stations.chosen
    return {"coffee", chosen("drink", 1), chosen("treat", 1), chosen("treat", 2), "waffle", "berries"}
end
