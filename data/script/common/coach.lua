-- The tutorial's words: a strip above the door that says what to do next, while the program's arrows
-- point at where to do it. It never holds up the game.
--
-- A day lists its lessons by text id. A lesson shows while its situation lasts, and is then done for the day.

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

local function hasDirtyTable()
    return anyObject(function(object) return object.plateState == "dirty" and object.place == "table" end)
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

-- Mere advice, whose situation may last all day, goes once there has been time to read it.
local READING_TIMES = {LESSON_ENTERTAINER = 7000}

local FADE_TIME = 200

-- The day's lessons come in its order: one that comes earlier takes over from the one shown, which then waits
-- in its place, since its situation has not passed.
local function chooseLesson(strip)
    local current = strip.lesson
    local hasBeenRead = READING_TIMES[current] and level.elapsedTime - strip.shownAt > READING_TIMES[current]
    local keepsCurrent = current and not hasBeenRead and SITUATIONS[current]()
    for index, lesson in ipairs(strip.lessons) do
        if keepsCurrent and strip.rank[lesson] > strip.rank[current] then
            break
        end
        if SITUATIONS[lesson]() then
            table.remove(strip.lessons, index)
            if keepsCurrent then
                local place = 1
                while strip.lessons[place] and strip.rank[strip.lessons[place]] < strip.rank[current] do
                    place = place + 1
                end
                table.insert(strip.lessons, place, current)
            end
            return lesson
        end
    end
    return keepsCurrent and current or nil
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
        hero:playSample("hint_open:sound")
    end
    if teaching then
        strip.lesson = lesson
    end
    fadeTo(strip, lesson and 1 or 0)
end

function Coach.start(lessons)
    local rank = {}
    for index, lesson in ipairs(lessons) do
        rank[lesson] = rank[lesson] or index
    end
    level.topLayer:newChild(Widgets.panel("inset:ui", 1775, 256, 880, 230, {
        name = "coach", alpha = 0, fadingTo = 0, lessons = joined(lessons), rank = rank, onTick = tick,
        children = {
            Widgets.image("portrait_tamsa:ui", -350, 0, {scale = 0.46}),
            Widgets.label(nil, 72, -4, 42, {name = "words", maxWidth = 680}),
        },
    }))
end
