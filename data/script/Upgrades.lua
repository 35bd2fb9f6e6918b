-- What the shops sell, by room. A bought upgrade changes the values of every later shift in that room.
-- Its group also names its picture and its texts.

local EFFECTS = {
    speed = {valueMultipliers = {{id = "walkSpeed", value = 1.2, object = "hero"}}},
    cleaning = {valueMultipliers = {{id = "cleanDuration", value = 0.5}}},
    stations = {valueMultipliers = {{id = "workDuration", value = 0.6}}},
    tips = {valueAdders = {{id = "tipHappy", value = 10}, {id = "tipEcstatic", value = 15}}},
    patience = {valueMultipliers = {{id = "moodDropTime", value = 1.25}}},
    tray = {valueAdders = {{id = "extraTraySlots", value = 1}}},
}

local function upgrade(group, price, effect)
    return with(EFFECTS[effect], {upgradeGroup = group, price = price})
end

-- In the order of the shelves. The introduction insists on the café's sixth, so nothing there may be cheaper.
local cafe = {
    upgrade("cafeTray", 260, "tray"),
    upgrade("cafeCushions", 220, "patience"),
    upgrade("cafeTipJar", 180, "tips"),
    upgrade("cafeMachine", 150, "stations"),
    upgrade("cafeSponge", 110, "cleaning"),
    upgrade("cafeShoes", 80, "speed"),
}

local house = {
    upgrade("houseTray", 400, "tray"),
    upgrade("houseRadio", 340, "patience"),
    upgrade("houseFlowers", 280, "tips"),
    upgrade("houseKettle", 240, "stations"),
    upgrade("houseDuster", 180, "cleaning"),
    upgrade("houseSlippers", 140, "speed"),
}

-- The map asks by episode number. Those keys stay out of the table itself, which is walked to count all upgrades.
shopDesc = setmetatable({room1 = cafe, room2 = house}, {__index = {cafe, house}})
