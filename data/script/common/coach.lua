-- The tutorial's words: a strip above the door that says what to do next, while the program's arrows
-- point at where to do it. It never holds up the game.
--
-- A day lists its lessons by text id. A lesson shows while its situation lasts, and is then done for the day. It
-- waits while the arrow points at something that it does not speak of, so that the two never tell different things.

Coach = {}

local function anyGroup(test)
    for _, group in ipairs(Guests.present()) do
        if test(group) then
            return true
        end
    end
    return false
end

local function isOrderingAt(place)
    return anyGroup(function(group) return group.state == "Ordering" and group.place == place end)
end

local function isWanted(product)
    return anyGroup(function(group)
        return group.state == "Ordering" and table.contains(group.order.currentStep.productNames, product)
    end)
end

local function carriesWanted(wanted)
    for _, product in ipairs(level:getTray(hero).products) do
        if isWanted(product.name) == wanted then
            return true
        end
    end
    return false
end

-- From the moment that guests get up from their table with their coin.
local function isOnTheWayToPay(group)
    local walking = group.state == "WalkingToCounter" or group.state == "InQueueAtCounter"
    return group.state == "Paying" or walking and group.place ~= "counter"
end

local function anyObject(test)
    for _, object in ipairs(level:getObjects()) do
        if test(object) then
            return true
        end
    end
    return false
end

local function isDirtyTable(object)
    return object.plateState == "dirty" and object.place == "table"
end

local function hasDirtyTable()
    return anyObject(isDirtyTable)
end

-- Whether the object makes that dish, or one of its parts.
local function makesPartOf(object, product)
    local made = object.ingredientName
    return type(made) == "string" and (product .. "#"):find(made .. "#", 1, true) ~= nil
end

-- Whether it makes, or helps to make, a dish that guests ordering there want now.
local function makesWishAt(object, place)
    return anyGroup(function(group)
        if group.state ~= "Ordering" or group.place ~= place then
            return false
        end
        for _, product in ipairs(group.order.currentStep.productNames) do
            if makesPartOf(object, product) then
                return true
            end
        end
        return false
    end)
end

-- Whether it is the table, bed or guest to which an order that is being waited for there goes.
local function receivesAt(object, place)
    local group = object.group
    return group ~= nil and group.state == "Ordering" and group.place == place
end

local function fetchesOrServesAt(place)
    return function(object) return makesWishAt(object, place) or receivesAt(object, place) end
end

local function removeFrom(list, unwanted)
    for index, value in ipairs(list) do
        if value == unwanted then
            table.remove(list, index)
            return
        end
    end
end

local function never()
    return false
end

local SITUATIONS = {
    LESSON_MAKE = function() return isOrderingAt("table") and not carriesWanted(true) end,
    LESSON_SERVE = function() return isOrderingAt("table") and carriesWanted(true) end,
    LESSON_SERVE_COUNTER = function() return isOrderingAt("counter") end,
    LESSON_PAY = function() return anyGroup(isOnTheWayToPay) end,
    LESSON_COMPOUND = function() return isWanted("#waffle#berries") end,
    LESSON_TRAY = function() return level:getTray(hero).full and not carriesWanted(true) end,
    LESSON_CLEAN = hasDirtyTable,
    LESSON_CLEANER = hasDirtyTable,
    LESSON_ENTERTAINER = function() return isOrderingAt("table") end,
    LESSON_BED = function() return isOrderingAt("bed") end,
    LESSON_MAKE_BED = function() return anyGroup(function(group) return group.state == "AskCleanToPay" end) end,
    LESSON_NURSERY = function() return isOrderingAt("nursery") end,
    LESSON_STOCK = function() return anyObject(function(object) return object.usesStock and object.stock <= 1 end) end,
}

-- What each lesson tells the player to click: an arrow that points at something else holds it back.
local POINTS_OF = {
    LESSON_MAKE = function(object) return makesWishAt(object, "table") end,
    LESSON_SERVE = function(object) return receivesAt(object, "table") end,
    LESSON_SERVE_COUNTER = fetchesOrServesAt("counter"),
    LESSON_PAY = function(object) return object.name == "counter" end,
    LESSON_COMPOUND = function(object) return makesPartOf(object, "#waffle#berries") end,
    LESSON_TRAY = never,
    LESSON_CLEAN = isDirtyTable,
    LESSON_CLEANER = isDirtyTable,
    LESSON_ENTERTAINER = function(object) return object == level.entertainer or object.place == "table" end,
    LESSON_BED = fetchesOrServesAt("bed"),
    LESSON_MAKE_BED = function(object) return object.group ~= nil and object.group.state == "AskCleanToPay" end,
    LESSON_NURSERY = fetchesOrServesAt("nursery"),
    LESSON_STOCK = function(object) return object.name == "crate" end,
}

-- Mere advice, whose situation may last all day, goes once there has been time to read it.
local READING_TIMES = {LESSON_ENTERTAINER = 7000}

local FADE_TIME = 200

-- A lesson shows when its situation has come and the arrow, if any, points at what it speaks of. The one shown stays
-- while both hold, unless one that comes earlier in the day's order comes up for the first time: that one takes over,
-- and the other waits for the strip to be free. A lesson is learnt when its situation passes while it shows.
local function chooseLesson(strip)
    local current = strip.lesson
    local hasBeenRead = READING_TIMES[current] and level.elapsedTime - strip.shownAt > READING_TIMES[current]
    if current and (hasBeenRead or not SITUATIONS[current]()) then
        removeFrom(strip.lessons, current)
        current = nil
    end

    local target = hints.arrowTarget
    local function mayShow(lesson)
        return SITUATIONS[lesson]() and (target == nil or POINTS_OF[lesson](target))
    end
    local keepsCurrent = current and mayShow(current)
    for _, lesson in ipairs(strip.lessons) do
        if keepsCurrent and lesson == current then
            return current
        elseif not (keepsCurrent and strip.taught[lesson]) and mayShow(lesson) then
            return lesson
        end
    end
    return nil
end

-- The fade runs with the scene: a hint that stops the level also stops the strip's ticks, and would leave a strip
-- that has just begun to appear standing as a ghost.
local function fadeTo(strip, alpha)
    if strip.fadingTo == alpha then
        return
    end
    strip.fadingTo = alpha
    strip:cancelAnimations()
    strip:beginAnimation()
    strip:addSequentialAnimation(1, {alpha = alpha, duration = math.abs(alpha - strip.alpha) * FADE_TIME})
end

local function tick(strip)
    local teaching = level.isPlaying and QV.settings.usehints and not scene:hasDialog("DIALOG_HINT")
    local lesson = teaching and chooseLesson(strip) or nil
    if lesson and lesson ~= strip.lesson then
        strip:getChild("words").textId = lesson
        strip.shownAt = level.elapsedTime
        strip.taught[lesson] = true
        hero:playSample("hint_open:sound")
    end
    if teaching then
        strip.lesson = lesson
    end
    fadeTo(strip, lesson and 1 or 0)
end

function Coach.start(lessons)
    level.topLayer:newChild(Widgets.panel("inset:ui", 1775, 256, 880, 230, {
        name = "coach", alpha = 0, fadingTo = 0, lessons = joined(lessons), taught = {}, onTick = tick,
        children = {
            Widgets.image("portrait_tamsa:ui", -350, 0, {scale = 0.46}),
            Widgets.label(nil, 72, -4, 42, {name = "words", maxWidth = 680}),
        },
    }))
end
