-- A decent player for the tests. It only looks at the level and says where it would click next; the test clicks.

TestPlayer = {}

-- The point on screen at those fractions of the sprite's width and height.
local function pointOn(sprite, across, down)
    return sprite:toGlobal(sprite.width * (across or 0.5), sprite.height * (down or 0.5))
end

local function carriedProducts()
    local counts = {}
    for _, product in ipairs(level:getTray(hero).products) do
        counts[product.name] = (counts[product.name] or 0) + 1
    end
    return counts
end

local function groupsIn(state)
    local groups = {}
    for _, group in ipairs(Guests.present()) do
        if group.state == state then
            groups[#groups + 1] = group
        end
    end
    table.sort(groups, function(a, b) return a.mood < b.mood or (a.mood == b.mood and a.name < b.name) end)
    return groups
end

local function nextStationFor(product)
    local rest = product:sub(#level:getTray(hero):getCurrentIngredients(hero) + 1)
    return level:getObjectInLevelThatCanMakeIngredient(rest:match("^#[^#]+") or product:match("^#[^#]+"))
end

-- What Tamsa makes takes a moment to land on her tray.
local function isProductOnItsWay()
    level.testBusyAt = taskSystem:hasAnyTaskFor(hero) and level.elapsedTime or level.testBusyAt or 0
    return level.testFetching and level.elapsedTime - level.testBusyAt < 2 * globalThrowDuration
        and #level:getTray(hero).products == level.testFetching
end

-- One that is on the tray more often than the group wants it.
local function findSurplus(leftOver)
    for _, product in ipairs(level:getTray(hero).products) do
        if leftOver[product.name] > 0 then
            return product
        end
    end
end

local function serve(group)
    local tray = level:getTray(hero)
    local carried = carriedProducts()
    local hasSome, missing = false, nil
    for _, product in ipairs(group.order.currentStep.productNames) do
        if (carried[product] or 0) > 0 then
            carried[product] = carried[product] - 1
            hasSome = true
        else
            missing = missing or product
        end
    end

    if missing and not tray.full then
        local station = nextStationFor(missing)
        if station and station.usesStock and station.stock == 0 then
            station = level:getObject("crate")
        end
        level.testFetching = #tray.products
        return station and station.clickable and pointOn(station)
    elseif missing and level.hasEventBar and findSurplus(carried) then
        -- A challenge may forbid half orders.
        return findSurplus(carried):toGlobal(0, 0)
    elseif hasSome then
        return group.table and pointOn(group.table, 0.5, 0.3) or pointOn(group.main, 0.5, 0.3)
    end
    return tray.products[1]:toGlobal(0, 0)
end

local function clean(onlyOccupied)
    for _, seat in ipairs(level.tables) do
        local isInHand = seat.workTaskCount + seat.pendingWorkTaskWithCount > 0
        if seat.plateState == "dirty" and seat.clickable and not isInHand and (seat.isOccupied or not onlyOccupied) then
            return pointOn(seat, 0.5, 0.3)
        end
    end
end

-- How long a challenge about tidiness has seen a table dirty before all else has to wait.
local URGENT_CLEANING = 8000

local function work()
    for _, diningTable in ipairs(level.tables) do
        if (diningTable.cleanTimer or 0) > URGENT_CLEANING then
            return pointOn(diningTable, 0.5, 0.1)
        end
    end
    if #groupsIn("Paying") > 0 then
        return pointOn(level:getObject("counter"), 0.5, 0.7)
    end
    local ordering = groupsIn("Ordering")[1]
    local isAssembling = level:getTray(hero):getCurrentIngredients(hero) ~= ""
    return not isAssembling and clean(ordering and level.cleaner == hero) or ordering and serve(ordering) or nil
end

local ANYWHERE = {x = 1024, y = 60}

-- Whether a hint or a line of a story waits for a click.
function TestPlayer.isBeingTalkedTo()
    local speaker = level and not level.__deleted and level:getObject("tamsa")
    return scene:hasDialog("DIALOG_HINT") or speaker and speaker.messageDialogs
end

-- A point, the name of a button, or nil while there is nothing to do.
function TestPlayer.nextClick()
    if scene:hasDialog("DIALOG_HINT") or scene:hasDialog("episode") then
        return ANYWHERE
    elseif not level or level.__deleted or scene:hasDialog("levelDone") then
        return nil
    elseif scene:hasDialog("product_unlocked") then
        return "close"
    elseif scene:hasDialog("minigame") then
        return "skip_minigame"
    elseif level:getChild("choice_continue") then
        return "choice_continue"
    elseif not level.isPlaying then
        return ANYWHERE
    end
    if isProductOnItsWay() or taskSystem:hasAnyTaskFor(hero) then
        return nil
    end
    level.testFetching = nil
    return work()
end
