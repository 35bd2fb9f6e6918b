-- How guests come, what they order and how they go.

Guests = {}

local FADE_TIME = 250
-- Over a guest's head stand the order and the hearts. An arrow that points at a guest comes from the left, at the
-- height of the chest; what the guest pays floats up from above them; the hearts stay over the head when the order has
-- gone.
local ARROW_AT_SIDE = {-70, -170}
local FLOATERS_ABOVE = {0, -470}
local HEARTS_OVER_HEAD = {x = 0, y = -330}
local FOLLOW_DELAY = 450

local function fade(node, from, to)
    node.alpha = from
    node:beginAnimation()
    node:addSequentialAnimation(1, {alpha = to, duration = FADE_TIME})
end

-- A trigger for a day's list: after `delay` ms, a group of these kinds of people comes to a table. Further keys:
--   place = "counter"   a single guest who orders at the counter
--   wishes = {{...}}    the products of each step of the order, in place of a random choice
--   steps, size         the number of steps of a random order, and of products in each
--   group = {...}       further keys for the group, such as its class
--   from = {x =, y =}   where they appear, in place of the door
--   prepare(visit)      may change the visit when its time has come, and calls it off by answering false
function Guests.arrive(delay, kinds, keys)
    return with({trigger = "spawn", delay = delay, kinds = kinds, place = "table"}, keys)
end

-- The kinds of guests that come to any room, each with a look of its own. One who comes takes the look that the
-- fewest in the room wear, from its own kind on in this list, and never one that is in the same group: nobody wears
-- a look twice while another is free. A resident, waking in bed, and the nanny stay themselves.
Guests.kinds = {"gardener", "student", "painter", "granny", "banker"}

-- How many in the room wear each look: the guests, and the objects whose "wears" names one, as a sleeper.
local function wornLooks()
    local worn = {}
    local function count(look)
        worn[look] = (worn[look] or 0) + 1
    end
    for _, object in ipairs(level:getObjects()) do
        if object.className == "Customer" then
            count(object.name)
        end
        if object.wears then
            count(object.wears)
        end
    end
    return worn
end

-- `kind` when it is not one of the list's, or when the group already holds every look.
local function chooseKind(kind, worn, inGroup)
    local kinds, chosen = Guests.kinds, nil
    for first, listed in ipairs(kinds) do
        if listed == kind then
            for step = 0, #kinds - 1 do
                local other = kinds[(first + step - 1) % #kinds + 1]
                if not inGroup[other] and (not chosen or (worn[other] or 0) < (worn[chosen] or 0)) then
                    chosen = other
                end
            end
        end
    end
    return chosen or kind
end

function Guests.spawn(visit)
    if visit.prepare and not visit:prepare() then
        return nil
    end

    local room = level:maxGroupSizeForHandler(visit.place)
    local door = visit.from or level:getRoom(0).entrance
    local worn, inGroup = wornLooks(), {}
    local customers = {}
    for index = 1, math.min(#visit.kinds, math.max(room, 1)) do
        local kind = visit.place == "bed" and visit.kinds[index] or chooseKind(visit.kinds[index], worn, inGroup)
        inGroup[kind] = true
        customers[index] = {
            class = "Customer", traits = kind, x = door.x, y = door.y,
            hintArrowDirection = "right", hintArrowPosition = ARROW_AT_SIDE, floaterPosition = FLOATERS_ABOVE,
            moodHeartPos = HEARTS_OVER_HEAD,
        }
    end

    level.groupCount = (level.groupCount or 0) + 1
    local group = level.gameLayer:newChild(with({
        class = "CustomerGroup", name = "group" .. level.groupCount, place = visit.place, customers = customers,
        wishes = visit.wishes, orderSteps = visit.steps, orderSize = visit.size,
    }, visit.group))
    for _, customer in ipairs(group.customers) do
        fade(customer, 0, 1)
    end
    group.main:playSample("customer_arrives:sound")
    group:onInitialized()
    return group
end

-- The level lists only the groups that are on their feet.
function Guests.present()
    local groups = level.customerGroups
    for _, seat in ipairs(level.tables) do
        if seat.group and not table.contains(groups, seat.group) then
            groups[#groups + 1] = seat.group
        end
    end
    return groups
end

function Guests.chooseOrder(size, stepCount, group)
    if group.wishes then
        return {steps = group.wishes}
    end

    local menu = {}
    for _, product in ipairs(level.possibleProducts) do
        if not level.productSettings[product].forBabies then
            menu[#menu + 1] = product
        end
    end

    local steps = {}
    for step = 1, stepCount or 1 do
        steps[step] = {}
        for index = 1, size or group.size do
            steps[step][index] = menu[math.random(#menu)]
        end
    end
    return {steps = steps}
end

local Customer = getClass("Customer")

-- `exit` is a point, or the number of one of the room's exits counted from 0. A group that lives here ends its visit at
-- the point `staysInRoom`.
function Customer:leaveRoom(index, exit)
    if self.group.staysInRoom then
        taskSystem:addTask {class = "ExitTask", actor = self, exit = self.group.staysInRoom}
        return
    end

    local door = type(exit) == "table" and exit or level:getRoom(0).exits[exit + 1]
    for _, task in ipairs {
        {class = "Task", duration = index * FOLLOW_DELAY},
        {class = "WalkToTask", target = {x = door.x, y = door.y + 80}},
        {class = "CallTask", func = function() fade(self, 1, 0) end},
        {class = "ExitTask", exit = door},
    } do
        taskSystem:addTask(with(task, {actor = self}))
    end
end

-- Tamsa came with nothing that this guest wants.
function Customer:doWrongAnimation(task)
    task.actor.direction = "down"
    task.actor:playAnimation {"shrug", 1, 120, "default"}
    self:playSample("customer_becomes_annoyed:sound")
end
