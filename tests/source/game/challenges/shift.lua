-- The words in which kinds.lua tells its scenarios. Each does what the player or a level's script would.
-- luacheck: read globals native newGuest tray
-- luacheck: globals wanted challenges

TEA, CAKE, MILK_TEA = "#tea", "#cake", "#tea#milk"
ANGRY, ANNOYED, NORMAL, HAPPY, ECSTATIC = 0, 1, 2, 3, 4

moreFurniture = [[
    {class = "Table", name = "t2", image = "box:test", x = 750, y = 950},
    {class = "Chair", name = "t2_chair1", x = 700, y = 1000, workPos = {700, 1040}, characterPos = {700, 1000}},
    {class = "Table", name = "t3", image = "box:test", x = 1150, y = 950},
    {class = "Chair", name = "t3_chair1", x = 1100, y = 1000, workPos = {1100, 1040}, characterPos = {1100, 1000}},
    {class = "IngredientButton", name = "urn", ingredientName = "#tea", initialMaxStock = 3, stockAndDisplay = 3,
        failChallengeOnStockEmpty = true, failChallengeOnDecay = true},
    {class = "Object", name = "urn_break"},
    {class = "Object", name = "t1_break"},
    {class = "Object", name = "mouse1", className = "Mouse", visible = false},
    {class = "Object", name = "mouse2", className = "Mouse", visible = false},
]]

function object(name)
    return level:getObject(name)
end

function manager()
    return level.challengeManager
end

local function prepareLevel()
    level.productSettings = {
        [TEA] = {category = "drink"},
        [CAKE] = {category = "sweet", productTip = 7},
        [MILK_TEA] = {category = "drink", meltDuration = 20000},
    }
    level.customerChances = {student = 1, banker = 1}
    local values = level.values
    values.eatTime, values.cleanDuration, values.cleanBonusHeroTime = 600000, 100, 2000
    values.quickBonus, values.quickBonusDuration = 10, 1000
    for _, mood in ipairs {"Angry", "Annoyed", "Normal", "Happy", "Ecstatic"} do
        values["moneyPerProduct" .. mood] = 100
    end
    hero.walkSpeed = 2000
    level.onWorkStart = function() return false end
    level.fireTrigger = function(self, name, data)
        self.shownItem = name == "showEventItem" and data.name or self.shownItem
    end
    object("t2"):cpp_onLevelInitialized()
    object("t3"):cpp_onLevelInitialized()
    for _, name in ipairs {"mouse1", "mouse2"} do
        object(name).doShow = function(self) self.showing = true end
    end
end

function playScenario(kind, scenario)
    prepareLevel()
    challenges = {{kind}}
    level.hasEventBar = true
    level:onShiftStartBegin()
    scenario()
end

-- Checks

local function check(holds, complaint)
    if not holds then
        error(complaint, 3)
    end
end

function equal(actual, expected)
    check(actual == expected, tostring(actual) .. " is not " .. tostring(expected))
end

function won()
    check(native.isWon(), "not won")
end

function lost()
    check(native.isLost(), "not lost")
end

function undecided(progress)
    check(not native.isWon() and not native.isLost(), "decided already")
    check(not progress or progress == native.progress(), "the progress is " .. native.progress())
end

function shown(text, count)
    check(native.countFloaters(text) == (count or 1), native.countFloaters(text) .. " floaters say " .. text)
end

-- Time and score

function wait(ms)
    native.runFor(ms or 32)
end

function waitUntil(condition)
    for _ = 1, 200 do
        if condition() then
            return
        end
        wait(48)
    end
    error("waited in vain", 2)
end

-- Lets the shift's clock jump.
function skip(ms)
    native.setElapsed(level.elapsedTime + ms)
    wait()
end

function earnStars(count)
    native.addScore(count * 1000 - level.score)
    wait()
end

function message(data)
    level:handleTrigger("challenge", data or {})
end

-- Guests

-- A guest who has ordered the products, and whose mood stays as it is. `keys` go to the group, but for `type`.
function ordering(products, keys)
    keys = keys or {}
    wanted = products or {TEA}
    local guest = newGuest()
    guest.traits = keys.type or "student"
    local description = {class = "CustomerGroup", place = "table", customers = {guest}, quickBonus = true}
    local group = level.gameLayer:newChild(table.copy_into(description, keys, 1, true))
    group.moodDropEnabled = false
    group:onInitialized()
    waitUntil(function() return group.state == "Ordering" end)
    return group
end

function make(...)
    for _, product in ipairs {...} do
        native.make(product)
    end
end

function throwAway(slot)
    native.throwAway(tray.products[slot or 1])
end

-- Makes the products, and hands over what the group wants from the tray.
function serve(group, ...)
    make(...)
    native.deliver(group)
    return group
end

-- A guest who has had tea, and is in exactly that mood unless it is left out.
function served(mood, keys)
    local group = ordering({TEA}, keys)
    if mood then
        group.mood = ANGRY
        group.mood = mood
    end
    return serve(group, TEA)
end

-- Too late for the quick bonus, whose time runs only while the mood drops.
function servedLate()
    local group = ordering()
    group.moodDropEnabled = true
    wait(1100)
    serve(group, TEA)
end

-- Serves as many guests from one trayful.
function chain(length)
    local groups = {}
    for index = 1, length do
        groups[index] = ordering()
        make(TEA)
    end
    for _, group in ipairs(groups) do
        serve(group)
    end
    return unpack(groups)
end

-- The groups pay together, with a bonus if they are several. Gives what the score gains.
function checkout(...)
    local before, groups, counter = level.score, {...}, object("counter")
    level:onCashRegisterStart(counter)
    for _, group in ipairs(groups) do
        group:handleCustomerPay()
    end
    level:onCashRegisterEnd(counter, groups, #groups - 1)
    return level.score - before
end

-- The hero

function walk(pixels)
    local goal = hero.x + pixels
    taskSystem:addTask {class = "WalkToTask", actor = hero, target = {x = goal, y = hero.y}}
    waitUntil(function() return math.abs(hero.x - goal) < 1 end)
    wait()
end

function clean(name)
    local diningTable = object(name)
    diningTable.plateState = "dirty"
    diningTable.workPos = {hero.x, hero.y}
    taskSystem:addTask {class = "WorkTask", actor = hero, target = diningTable}
    waitUntil(function() return diningTable.plateState == "empty" end)
end
