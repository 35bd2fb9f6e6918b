-- The guest house: its floor plan, the residents in their beds, and the nanny with her two cradles.

local SECTION = "room2"
-- Staggered, so that the front table's order does not hide the other table.
local TABLES = {{1330, 990}, {1000, 1280}}
-- What a resident earns floats up from `floaters`, clear of every face and heart in the room: over the upper bed, above
-- its order and hearts; from the lower bed, which has the upper one and the tables' guests above it, beside the top of
-- the upper bed's hearts, where nothing stands over it.
local BEDS = {
    {resident = "granny", x = 490, y = 1010, floaters = {90, -450}},
    {resident = "painter", x = 490, y = 1310, floaters = {310, -690}},
}
local NURSERY = {x = 1890, y = 1320}
local NANNY_SPOT = {x = 1490, y = 1260}
-- What the nanny earns rises on her left, away from the counter's line and from Tamsa in front of the dresser.
local NURSERY_FLOATERS = {-450, -120}
-- The nursery stands in front of the counter, so its guests wait along it, one at each end, and there is no room for
-- more: the nanny and her order take the room below and to the left.
local COUNTER_LINES = {{{-125, 50}}, {{125, 50}}}
-- Clear of the spot where Bram waits.
local HERO_START = {1090, 760}

local function standing(class, name, picture, x, y, keys)
    return with(Furniture.standing(class, name, picture, SECTION, x, y), keys)
end

local GuestBed = declareClass("GuestBed", "Bed")

function GuestBed:onLevelInitialized()
    self:cpp_onLevelInitialized()
    self.fakeCustomer = level:getObject(self.name .. "_sleeper")
end

-- A resident whose bed has been tidied goes on: to pay after breakfast, or to order before it.
function GuestBed:onTableStateChanged()
    local state = self.plateState ~= "dirty" and self.group and self.group.state
    if state == "AskCleanToPay" then
        self.group:handleCustomerPay()
    elseif state == "AskCleanToOrder" then
        self.group.state = "Thinking"
    end
end

local function bed(number)
    local name, x, y, floaters = "bed" .. number, BEDS[number].x, BEDS[number].y, BEDS[number].floaters
    return {
        standing("GuestBed", name, "bed", x, y, {
            place = "bed", dirtyBusyImage = "exclamation", introductionTextId = "",
            obstructs = Furniture.footprint(200, 40),
            workPos = {x + 160, y + 50}, sparklePosition = {x, y - 110}, dirtyPosition = {40, -150},
            overheadPosition = {90, -200}, floaterPosition = floaters, hintArrowPosition = {-10, -120},
        }),
        -- What the resident pays floats up over the bed too, not from the pillow.
        standing("Chair", name .. "_chair1", "headboard", x - 126, y - 8, {
            direction = "right", characterPos = {x - 96, y - 24}, workPos = {x - 96, y + 40}, doTopPartSplit = false,
            playSoundOnPlace = false, platePosition = {170, -112},
            floaterPosition = {floaters[1] + 126, floaters[2] + 8},
        }),
        standing("Object", name .. "_sleeper", "sleeper_" .. BEDS[number].resident, x - 46, y - 62, {
            floor = y - 4, defaultCycles = -1, defaultFrameTime = 700, wears = BEDS[number].resident,
        }),
    }
end

local Nursery = declareClass("Nursery", "Table")

function Nursery:onLevelInitialized()
    self:cpp_onLevelInitialized()
    self.babyObjects = {level:getObject("baby1"), level:getObject("baby2")}
end

-- The nanny's corner: her dresser between two cradles. Until she has come it stands ready, with nobody in it. She
-- tends the babies from behind the left cradle, where neither she nor her order stands in front of a guest at the
-- counter, and Tamsa brings her what she asks for from in front of the dresser, clear of her.
local function nursery(isInUse)
    local x, y = NURSERY.x, NURSERY.y
    local dresser = standing("Object", "dresser", "dresser", x, y, {obstructs = Furniture.footprint(80, 0)})
    local objects = {dresser}
    if isInUse then
        objects[1] = with(dresser, {
            class = "Nursery", place = "nursery", autoClean = true, noPlates = true, highlightCustomers = true,
            introductionTextId = "", workPos = {x - 20, y + 40}, hintArrowPosition = {90, -150},
            floaterPosition = NURSERY_FLOATERS,
            carerCharacter = "wren", actionPositions = {{x - 190, y - 20}}, walkEmotion = "baby", calmDuration = 1500,
            thinkAnimation = "rock", orderAnimation = "order", calmAnimation = "rock", sitAnimation = "rock",
        })
        objects = joined(objects, {
            {class = "MorCharacter", name = "wren", traits = "nanny", x = NANNY_SPOT.x, y = NANNY_SPOT.y},
            {class = "TableQueue", name = "nursery", placeClass = "nursery", infiniteLookoutPatience = true},
        })
    end

    for number, side in ipairs {-1, 1} do
        local cradleX = x + side * 220
        local beside = {cradleX, y - 70}
        objects[#objects + 1] =
            standing("Object", "cradle" .. number, "cradle", cradleX, y, {obstructs = Furniture.footprint(40, 0)})
        if isInUse then
            objects = joined(objects, {
                standing("Object", "baby" .. number, "baby", cradleX + 6, y - 76, {floor = y - 1}),
                {
                    class = "Chair", name = "dresser_chair" .. number, x = cradleX, y = y - 70, direction = "down",
                    characterPos = beside, workPos = beside, sitAnimation = "rock", doTopPartSplit = false,
                    playSoundOnPlace = false,
                },
            })
        end
    end
    return objects
end

House = {}

-- The room with both beds and up to two tables; see Stations.onWorktop for the stations.
function House.room(tableCount, stations, hasNursery)
    local room = Furniture.room(SECTION, stations, TABLES, tableCount, COUNTER_LINES)
    room.heroStart = HERO_START
    room.objects = joined(room.objects, bed(1), bed(2), {{class = "BedQueue", name = "bed", placeClass = "bed"}},
        nursery(hasNursery))
    return room
end

-- The worktop from the second day on.
function House.menu()
    local chosen = Stations.chosen
    local croissants = Stations.stocked("croissant", 3)
    return {Stations.crate(), croissants, "coffee", chosen("drink", 1), chosen("treat", 1), "milk"}
end

local function wakeSleeper(visit)
    for _, number in ipairs(visit.preferredBeds) do
        local free = level:getObject("bed" .. number)
        if not free.isOccupied then
            visit.kinds = {BEDS[number].resident}
            visit.from = free:getChair(1).workPos
            visit.group = {class = "BedCustomerGroup", table = free, staysInRoom = visit.from}
            return true
        end
    end
    return false
end

-- A trigger: the resident of that bed wakes up, or else the other one.
function House.wake(delay, number, keys)
    local visit = {place = "bed", preferredBeds = {number, 3 - number}, prepare = wakeSleeper}
    return Guests.arrive(delay, {}, with(visit, keys))
end

-- The checkout does not send a carer away, so she goes by herself once her coins are in the air.
function Day.hooks:onCustomerGroupStateEntered(group, state)
    if state == "PayingAnimation" and group.place == "nursery" then
        taskSystem:addTask {class = "Task", actor = group.main, duration = 700}
        taskSystem:addTask {class = "CallTask", actor = group.main, func = function() group:leave(true) end}
    end
end

-- A trigger: a baby is hungry, unless the nanny is busy already.
function House.cry(delay)
    return Guests.arrive(delay, {"nanny"}, {
        place = "nursery", from = NANNY_SPOT, wishes = {{"#milk"}},
        prepare = function() return level:getObject("wren").visible end,
        group = {class = "CarerCustomerGroup", entrance = NANNY_SPOT, skipCounter = true, staysInRoom = NANNY_SPOT},
    })
end
