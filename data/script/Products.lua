-- The dishes from which the player chooses a day's menu, by episode and group. A group's next dish is unlocked by
-- serving `goal` more dishes of that group, and it earns its `tip` every time that it is served.

local function dish(ingredient, goal, tip)
    return {
        goal = goal, textId = "DISH_" .. ingredient:upper(), product = "#" .. ingredient,
        images = {"button#" .. ingredient}, set = {Stations.recipes[ingredient]}, effects = {tip = tip},
    }
end

-- assets/makers/dialogs.py reads the names from this table, as it is laid out, to make the popups' icons.
productGroups = {
    {
        drink = {dish("tea", 0, 0), dish("lemonade", 3, 10)},
        treat = {dish("cake", 0, 0), dish("croissant", 0, 0), dish("icecream", 8, 20)},
    },
    -- The café has unlocked the lemonade by now, and the guest house serves it from the start.
    {
        drink = {dish("tea", 0, 0), dish("lemonade", 0, 10)},
        treat = {dish("cake", 0, 5), dish("icecream", 8, 20)},
    },
}

-- The popup that announces a dish during a shift knows it by its room, its group and a letter.
for episode, groups in ipairs(productGroups) do
    for group, dishes in pairs(groups) do
        for step, entry in ipairs(dishes) do
            local letter = string.char(("a"):byte() + step - 1)
            texts[("PRODUCT_%s_%s-%s"):format(episodeLevels[episode].room, group, letter)] = texts[entry.textId]
        end
    end
end
