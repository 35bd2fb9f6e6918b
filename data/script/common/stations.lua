-- The stations at which Tamsa takes an ingredient. Ingredient names start with "#", and a product's name is its
-- ingredients' names in a row: "#waffle#berries".

local Dispenser = declareClass("Dispenser", "IngredientButton")

function Dispenser:listPossibleIngredients()
    return {self.ingredientName}
end

function Dispenser:getIngredientNameForLogic()
    return self.ingredientName
end

Dispenser.getIngredientNameForTrayIcon = Dispenser.getIngredientNameForLogic
Dispenser.getIngredientNameForHints = Dispenser.getIngredientNameForLogic

function Dispenser:getProductCenter()
    return {x = self.x, y = self.y - self.height / 2}
end

-- A click that could lead to no product is refused before Tamsa sets off.
function Dispenser:onAddWorkTaskOn(task)
    if self:checkStock() and level:getTray(hero):isValidNextIngredient(hero, self.ingredientName) then
        return true
    end
    self:playSample("tray_is_full:sound")
    return false
end

function Dispenser:onWorkStart(task)
    local tray = level:getTray(task.actor)
    if tray.full then
        tray:doBlink(true)
        hints:doTrayFullTip()
        return false
    end

    task.duration = self:calcValue("workDuration")
    local above = {x = self.x, y = self.y - self.height}
    local start = {task.actor, task.duration, above, "point", false, self}
    if not self:checkStock() then
        return false
    end
    if not tray:startIngredient(start) then
        -- A half-made dish that this one cannot finish, such as a waffle still waiting for its berries when a cake
        -- was clicked after it, gives way: Tamsa begins anew instead of dropping the click.
        if tray:getCurrentIngredientCount(task.actor) == 0 then
            return false
        end
        tray:clearCurrentIngredients(task.actor)
        if not tray:startIngredient(start) then
            return false
        end
    end

    task.actor:playAnimation {"work", -1, 110}
    if self.workSound then
        self:playSample(self.workSound)
    end
    return self:cpp_onWorkStart(task)
end

function Dispenser:onWorkFinish(task)
    local worker = task.actor
    local tray = level:getTray(worker)
    local product = tray:getCurrentIngredients(worker) .. self.ingredientName
    local isComplete = tray:makesValidProduct(worker, self.ingredientName)

    tray:commitIngredient(worker, self)
    if isComplete then
        tray:commitProduct(worker, product, tray:getProductScreenPos(worker, self), self)
        tray:clearCurrentIngredients(worker)
    else
        tray:checkCompoundIngredients(worker)
    end

    if self.usesStock then
        self:decStock(1)
        self:decDisplayStock(1)
    end
    self:cpp_onWorkFinish(task)
end

-- The crate from which Tamsa refills every station that keeps a stock.
local Crate = declareClass("Crate", "Object")

function Crate:onWorkStart(task)
    task.duration = 600
    task.actor:playAnimation {"work", -1, 110}
    return self:cpp_onWorkStart(task)
end

function Crate:onWorkFinish(task)
    for _, station in ipairs(level:getObjects()) do
        if station.usesStock and station.stock < station.maxStock then
            station.stockAndDisplay = station.maxStock
        end
    end
    self:cpp_onWorkFinish(task)
end

Stations = {}

Stations.recipes = {
    coffee = {workDuration = 700, workSound = "pour_juice:sound"},
    tea = {workDuration = 600, workSound = "pour_juice:sound"},
    lemonade = {workDuration = 600, workSound = "pour_juice:sound"},
    milk = {workDuration = 600, workSound = "pour_juice:sound"},
    cake = {workDuration = 350},
    croissant = {workDuration = 300},
    icecream = {workDuration = 500},
    waffle = {workDuration = 800},
    berries = {workDuration = 400},
}

-- How each product is eaten and what else is special about it.
function Stations.productSettings()
    local settings = {
        ["#coffee"] = {consumeAnimation = "drink"},
        ["#tea"] = {consumeAnimation = "drink"},
        ["#lemonade"] = {consumeAnimation = "drink"},
        ["#milk"] = {consumeAnimation = "feed", forBabies = true},
        ["#cake"] = {consumeAnimation = "eat"},
        ["#croissant"] = {consumeAnimation = "eat"},
        ["#icecream"] = {consumeAnimation = "eat", meltDuration = 14000},
        ["#waffle#berries"] = {consumeAnimation = "eat", productTip = 15},
    }
    -- What a guest has in front of them at the table: see Day.hooks.getDirtyStateImage.
    for name, product in pairs(settings) do
        product.plate = "plate" .. name
    end
    return settings
end

-- The functions below, up to onWorktop, make the entries of its list.

function Stations.fixed(ingredient, keys)
    return with(with({
        class = "Dispenser", name = ingredient, ingredientName = "#" .. ingredient,
        baseAnimation = "button#" .. ingredient,
    }, Stations.recipes[ingredient]), keys)
end

-- One that runs out; the room needs a crate.
function Stations.stocked(ingredient, stock)
    return Stations.fixed(ingredient, {initialMaxStock = stock, stockAndDisplay = stock, stockPos = {55, -165}})
end

function Stations.crate()
    return {class = "Crate", name = "crate", baseAnimation = "crate", clickable = true}
end

-- A place, counted from 1, for the player's choice among a group of Products.lua. The level does not announce it as a
-- new dish: it starts with a familiar one.
function Stations.chosen(group, place)
    return {
        class = "Dispenser", name = group .. place, productGroup = group, productPlace = place, productPart = 1,
        introductionTextId = "",
    }
end

-- Up to six stations from left to right. An ingredient's name stands for its fixed station.
function Stations.onWorktop(section, stations)
    local objects = {}
    for number, station in ipairs(stations) do
        local x = 167 + 170 * number
        objects[number] = with(type(station) == "string" and Stations.fixed(station) or station, {
            defaultSection = section, anchor = "bottom", x = x, y = 460, workPos = {x, 660},
        })
    end
    return objects
end
