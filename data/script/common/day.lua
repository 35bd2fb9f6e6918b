-- What all working days share: the level's description and the rules that turn clicks into work.

Day = {}

local LEVEL_COLUMNS, LEVEL_ROWS = 61, 39

-- The walk grid, with the cells under the rectangles {left, top, right, bottom} blocked.
local function describeGrid(walls)
    local size = Furniture.cellSize
    local function isBlocked(x, y)
        for _, wall in ipairs(walls) do
            if x >= wall[1] and y >= wall[2] and x < wall[3] and y < wall[4] then
                return true
            end
        end
        return false
    end

    local flags = {}
    for row = 1, LEVEL_ROWS do
        local cells = {}
        for column = 1, LEVEL_COLUMNS do
            cells[column] = isBlocked((column - 0.5) * size, (row - 0.5) * size) and "1" or "0"
        end
        flags[row] = table.concat(cells, ",")
    end
    return {
        class = "Grid", gridWidth = LEVEL_COLUMNS, gridHeight = LEVEL_ROWS, cellWidth = size, cellHeight = size,
        flags = flags,
    }
end

-- A day's own hook of the same name replaces one of these; it can call it from here.
Day.hooks = {}
local hooks = Day.hooks

function hooks:onLevelInitialized()
    for _, piece in ipairs(joined(self.tables, self.counters)) do
        (piece.onLevelInitialized or piece.cpp_onLevelInitialized)(piece)
    end
    for _, object in ipairs(self:getObjects()) do
        if object.onRoomReady then
            object:onRoomReady()
        end
    end
    self.cleaner = self:getObject("cleaner")
    self.entertainer = self:getObject("entertainer")
    if self.lessons then
        Coach.start(self.lessons)
    end
end

function hooks:fireTrigger(name, data)
    if name == "spawn" then
        Guests.spawn(data)
    else
        taskSystem:handleTrigger(name, data)
    end
end

function hooks:generateOrderDescription(size, steps, group)
    return Guests.chooseOrder(size, steps, group)
end

function hooks:onClick(object)
    if not self.isPlaying or object.className == "Tray" or object.takesOwnClicks then
        return false
    end

    if self.entertainer and self.entertainer:takeClick(object) then
        return true
    end

    local wantsToPay = object.className == "Customer" and object.group.state == "Paying"
    local isDirty = object.plateState == "dirty"
    taskSystem:addTask {
        class = "WorkTask",
        actor = isDirty and self.cleaner or hero,
        target = wantsToPay and self:getObject("counter") or object,
    }
    return true
end

-- Behind the counter Tamsa faces the guests in front of it.
local function isAtCounter(object)
    local group = object and object.className == "Customer" and object.group
    return object and object.className == "Register" or group and group.place == "counter"
end

-- False lets the object's own hook run.
function hooks:onWorkStart(task)
    if task.className == "WorkTask" then
        task.actor.direction = isAtCounter(task.workObject) and "down" or "up"
    end
    return false
end

function hooks:onWorkFinish(task)
    if task.className == "WorkTask" then
        task.actor:playDefaultAnimation()
    end
end

-- The plate on the table shows the dish that was served on it.
function hooks:getDirtyStateImage(_, product)
    return product and product.plate
end

function hooks:getObjectInLevelThatCanMakeIngredient(ingredient)
    for _, object in ipairs(self:getObjects()) do
        if object.ingredientName == ingredient then
            return object
        end
    end
end

function hooks:onShowLevelDoneDialog()
    Trophies.check()
end

function hooks:createPostShiftAnimation()
    self:endStory(true, false)
    if self.score >= self.star1Score then
        Story.playThen("postShift", function() self:onShiftFinishEnd() end)
    else
        self:onShiftFinishEnd()
    end
end

-- A level description from a room (see Furniture.room) and the day's own keys, which win. `day.values` change single
-- values, and `day.objects` stand in the room besides its own.
function Day.describe(room, day)
    local heroAt = day.heroStart or room.heroStart
    local objects = {
        {class = "SpriteExt", name = "background", image = "background:" .. room.section, floor = -10000},
        {class = "Hero", name = "hero", traits = "tamsa", x = heroAt[1], y = heroAt[2]},
    }

    local description = with(hooks, {
        class = "MorLevel", resourceSection = room.section, lockToPlayArea = false,
        grid = describeGrid(room.walls),
        areas = {{class = "Area", entranceList = {room.door}, exitList = {room.door}}},
        kitchenAreaTopLeft = room.kitchen[1], kitchenAreaBottomRight = room.kitchen[2],
        heroPosition = room.heroStart,
        productSettings = Stations.productSettings(), animationDescs = {}, eventDesc = {class = "Event"},
        metadifficultyMoodMultiplier = {1.25, 1, 0.85}, metadifficultySpawnDelayMultiplier = {1.1, 1, 0.92},
    })
    return with(with(description, day), {
        values = with(defaultValues, day.values),
        objects = joined(objects, room.objects, day.objects or {}),
    })
end
