-- The decoration room: its two panels, which the scene slides in by their height, and its hints.
-- The map runs this file to learn whether the room is open, so it only defines things.

local SLOT_WIDTH, SLOT_SPACING, VISIBLE_SLOTS = 290, 24, 4
local STRIP_CLIP = {-625, -307, 1250, 307}
local PRODUCT_WIDTH = 180
local PANEL_HEIGHT = 330
local OUT_OF_VIEW = Style.screenHeight + PANEL_HEIGHT

share_metagame = "sitting_room"

local function part(name, image, x, y, keys)
    return Widgets.image(image .. ":metagame_ui", x, y, with({name = name}, keys))
end

local function plate(name, image, child)
    return part(name, image, 0, 92, {
        class = "BorderSprite", autoSize = false, width = 200, height = 60, borderLeft = 30, borderRight = 30,
        children = {child},
    })
end

-- The model that the scene copies for each object.
local function slot()
    local face = Widgets.group("slot", 0, 0, {
        part("slot_bg", "slot_locked", 0, 0),
        part("slot_icon", "icon_s1_1_1", 0, -34),
        part("slot_lock", "lock", 0, -34),
        part("slot_new", "new", 76, -100, {
            children = {Widgets.label("DECORATION_NEW", 0, -2, 36, {name = "slot_new_text", color = Style.white})},
        }),
        plate("slot_button_edit", "plate_edit", part("slot_button_edit_icon", "brush", 0, 0)),
        plate("slot_button_level", "plate_day",
              Widgets.label(nil, 0, -2, 40, {name = "slot_button_level_label", color = Style.white})),
    })
    return Widgets.iconButton("slotP", "slot:metagame_ui", 0, -150, {hasDisabledFrame = false, children = {face}})
end

-- It has a stop for each slot that can come first.
local function strip()
    local stops = {0}
    local slotCount = 0
    for _, object in pairs(metagameObjects) do
        slotCount = slotCount + (object.isFree and 0 or 1)
    end
    for hidden = 1, slotCount - VISIBLE_SLOTS do
        stops[hidden + 1] = hidden * (SLOT_WIDTH + SLOT_SPACING)
    end
    return {
        class = "SwipeSpriteLight", name = "scroll", clipRect = STRIP_CLIP, children = {slot()},
        stops = stops, needlePosition = 0, scrollLimitMin = -stops[#stops], scrollLimitMax = 0,
    }
end

local function arrow(name, side, anchorX)
    return Widgets.iconButton(name, "button_" .. side .. ":ui", 0, -150, {anchor = {anchorX, 60}})
end

local slotPanel = Widgets.group("hud_slot", 0, OUT_OF_VIEW, {
    Widgets.panel("panel:ui", 0, -115, 1560, 400),
    -- The tutorial takes the strip's own clipping away.
    Widgets.group(nil, 0, 0, {strip()}, {clipRect = STRIP_CLIP}),
    arrow("scrollLeft", "left", 116),
    arrow("scrollRight", "right", -14),
}, {height = PANEL_HEIGHT})

-- The product button and its parts are models too. The parts are placed from the button's left edge.
local productRow = Widgets.panel("panel:ui", 0, -150, 600, 270, {
    name = "product_selector", anchor = "left",
    children = {
        Widgets.iconButton("product", "icon_s1_1_1:metagame_ui", 46, -10, {anchor = "left", downScale = 1}),
        part("product_selector_circle", "ring", PRODUCT_WIDTH / 2, 0),
        part("product_selector_highlight", "ring_chosen", PRODUCT_WIDTH / 2, 0),
        part("product_selector_price", "price", PRODUCT_WIDTH / 2, 90),
        Widgets.label(nil, PRODUCT_WIDTH / 2 + 24, 88, 46, {name = "product_price"}),
    },
})

local productPanel = Widgets.group("hud_product", 0, OUT_OF_VIEW, {
    productRow,
    -- The back key clicks the last of these two, and it must never buy. Until a choice brings them, it leaves the room.
    Widgets.iconButton("button_ok", "button_ok:metagame_ui", 696, -150, {visible = false}),
    Widgets.iconButton("button_close", "button_close:ui", -84, -150, {visible = false}),
}, {height = PANEL_HEIGHT})

blueprints.metagame_color_selector = Widgets.panel("inset:ui", PRODUCT_WIDTH / 2, -108, 120, 124, {
    name = "color_selector", anchor = "bottom", scale = 0,
})
blueprints.metagame_color = Widgets.iconButton(nil, "icon_1:metagame_ui", 0, -62, {
    anchor = "left", children = {part("color_selector_highlight", "swatch_chosen", 0, 0)},
})

scenes.metagame = {
    class = "MetagameScene",
    showAfterEpisode = 1, showAfterShift = 1,
    slotSpacing = SLOT_SPACING, numVisibleSlots = VISIBLE_SLOTS, productsSpacing = 30, colorSpacing = 12,
    colorMargin = 18,
    components = {
        Widgets.group("ui", 0, 0, {
            Counters.group(0, 80),
            Widgets.button("back", "DECORATION_BACK", "teal", 160, 84, 260),
            Widgets.iconButton("take_screenshot", "button_camera:metagame_ui", 0, 94),
            slotPanel,
            productPanel,
        }, {SkipScreenshot = true}),
        part("logo", "logo", 0, 1310, {visible = false}),
        Widgets.caption(nil, 0, 1430, 56, {name = "link", visible = false}),
    },
    layout = function(self)
        local width = QV.getUnitWidth()
        self:getChild("take_screenshot").x = width - 104
        self:getChild("logo").x = width / 2
        self:getChild("link").x = width / 2
    end,
}

local ANY_CLICK = {"BlockInputToLevel", "UnblockInputToSubject", "CloseOnClickAnywhere"}

hintDesc.METAGAME_HINT_2_3 = {
    target = "slotP_s1",
    flags = {"BlockInputToLevel", "UnblockInputToSubject", "CloseOnClickSubject", "SubjectHighlight"},
}
hintDesc.METAGAME_HINT_2_4 = {flags = ANY_CLICK}
hintDesc.METAGAME_HINT_2_5 = {target = "button_ok", pointerType = "BottomLeft", flags = ANY_CLICK}
