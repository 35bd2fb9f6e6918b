-- The shop of the profile's choice: two shelves of upgrades, and the shopkeeper behind the counter.

local room = player.shopEpisode

local COLUMNS = {500, 940, 1380}
local SHELVES = {440, 1160}
local ABOVE_ALL = 5000

local function isInsideItem(item, x, y)
    return item:isInside(x, y) or item._tag:isInside(x, y)
end

local objects = {
    {class = "MorCharacter", name = "shopkeeper", traits = "gardener", x = 1950, y = 1225, scale = 1.5},
    Furniture.standing("Object", "till", "counter", "shop", 1950, 1270),
    {class = "MorCharacter", name = "visitor", traits = "tamsa", x = 1660, y = 1390, scale = 1.3},
}

for place, upgrade in ipairs(shopDesc[room] or {}) do
    local name, group = room .. "_" .. place, upgrade.upgradeGroup
    local x, y = COLUMNS[(place - 1) % #COLUMNS + 1], SHELVES[math.ceil(place / #COLUMNS)]
    objects = joined(objects, {
        with(Furniture.standing("SpriteExt", name, group, "shop", x, y), {isInsideItem = isInsideItem}),
        -- The scene puts the coin and the check mark at fixed places around a tag's anchor.
        {
            class = "SpriteExt", name = name .. "_tag", image = "tag:shop", anchor = {x = 125, y = 24},
            x = x - 65, y = y + 34, floor = ABOVE_ALL,
            children = {Widgets.label("UPGRADE_" .. group, 65, 98, 38)},
        },
    })
end

levelDesc = Showroom.describe("background" .. room .. ":shop", objects)
