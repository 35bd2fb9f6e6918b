-- Tamsa's sitting room, and what diamonds buy for it. assets/makers/sitting_room.py draws the pieces.
--
-- The objects with slots are named s1 to sN without gaps, their products s1_1, and those products' colours s1_1_1.

local COLOUR_COUNT = 4

local function product(name, price, reaction, keys)
    local colors = {}
    for number = 1, COLOUR_COUNT do
        colors[number] = name .. "_" .. number
    end
    return with({productName = name, price = price, reaction = reaction, colors = colors}, keys)
end

-- A decoration is offered once that working day of that episode is completed.
local function after(episode, day, products)
    return {visibleAfterRoom = episode, visibleAfterDay = day, products = products}
end

metagameObjects = {
    -- The first visit's one diamond buys the first sofa.
    s1 = after(1, 1, {product("s1_1", 1, "sofa"), product("s1_2", 2, "sofa"), product("s1_3", 2, "sofa")}),
    s2 = after(1, 1, {product("s2_1", 1, "picture"), product("s2_2", 2, "picture")}),
    s3 = after(1, 2, {
        product("s3_1", 1, "lamp", {particleX = 0, particleY = -500}),
        product("s3_2", 2, "lamp", {particleX = -75, particleY = -520}),
    }),
    s4 = after(1, 4, {product("s4_1", 1, "rug"), product("s4_2", 2, "rug")}),
    s5 = after(2, 1, {product("s5_1", 1, "table"), product("s5_2", 2, "table")}),
    -- A present, which simply appears.
    s6 = with(after(1, 3, {product("s6_1", 0, nil, {colors = {"s6_1_1"}})}), {isFree = true}),
}

local DiamondUnlockable = declareClass("DiamondUnlockable", "Object")

-- The room changes a shadow's picture, but only of an object that has a shadow from the start.
function DiamondUnlockable:onLink()
    self.shadowResource = self.name .. "_shadow:metagame"
end

local function decoration(name, x, y, keys)
    local object = {class = "DiamondUnlockable", name = name, x = x, y = y, anchor = "center"}
    return {name = name, object = with(object, keys)}
end

characterTypes.tamsaAtHome = with(characterTypes.tamsa, {baseAnimation = "home_tamsa", defaultSection = "metagame"})

Decorations = {}

function Decorations.describeRoom()
    return {
        class = "MorLevel", resourceSection = "metagame", music = "menu", lockToPlayArea = false,
        isGamePlayLevel = false, autoStartShift = false, dontShowEpisodeDialog = true, values = with(defaultValues),
        objects = {
            {class = "SpriteExt", name = "background", image = "background:metagame", floor = -10000},
            decoration("s1", 1213, 745),
            decoration("s2", 1213, 400),
            -- The first child is moved to the product's particleX and particleY.
            decoration("s3", 1760, 930, {anchor = "bottom", children = {Widgets.image("glow:metagame", 0, 0)}}),
            decoration("s4", 1213, 1030, {floor = -5000}),
            decoration("s5", 1213, 965),
            decoration("s6", 2060, 930, {anchor = "bottom"}),
            -- Not named "hero", or a daily challenge's guest would take her place.
            {class = "Hero", name = "tamsa", traits = "tamsaAtHome", x = 640, y = 1090},
        },
    }
end
