-- Choosing what a station serves, and the news of a dish that has been unlocked.

local CARD_WIDTH, CARD_HEIGHT, CARD_SPACING = 340, 420, 364
local CHOOSER_WIDTH, CHOOSER_HEIGHT = 1260, 620

local function findDish(group, step)
    return productGroups[math.min(player.episode, #productGroups)][group][step]
end

local function pictureOf(dish)
    return "dish" .. dish.product .. ":dishes"
end

local function describeWorth(dish)
    local tip = dish.effects.tip
    return tip > 0 and DialogParts.format("DISH_TIP", tip) or QV.getText("DISH_NO_TIP")
end

local function card(chooser, choice, x)
    local dish = findDish(choice.group, choice.step)
    local note = choice.unlocked and describeWorth(dish) or
                     DialogParts.format("DISH_LOCKED", choice.goal - choice.progress)
    return Widgets.iconButton("choice" .. choice.step, "card:ui", x, 30, {
        autoSize = false, width = CARD_WIDTH, height = CARD_HEIGHT,
        borderLeft = 40, borderRight = 40, borderTop = 40, borderBottom = 40,
        enabled = choice.unlocked,
        onClick = function() chooser:pick(choice.step) end,
        children = {
            Widgets.image(pictureOf(dish), 0, -84, {scale = 0.72, alpha = choice.unlocked and 1 or 0.3}),
            Widgets.image("icon_lock:ui", 0, -84, {visible = not choice.unlocked}),
            Widgets.image("checkbox_full:ui", 130, -170, {visible = choice.selected}),
            Widgets.label(dish.textId, 0, 50, 50),
            DialogParts.paragraph(nil, 0, 130, 36, 290, {text = note, color = Style.walnut}),
        },
    })
end

dialogs.product_chooser = Widgets.dialog("ProductChooser", "CHOOSER_HEADER", CHOOSER_WIDTH, CHOOSER_HEIGHT, {
    Widgets.group("cards", 0, 0, {}),
    Widgets.closeButton(CHOOSER_WIDTH, CHOOSER_HEIGHT),
}, {
    -- Beneath the worktop, whose stations stay in view.
    autoCenter = false,
    layout = function(self) self.x, self.y = QV.getUnitWidth() / 2, 1040 end,
    showChoices = function(self, choices)
        local cards = self:getChild("cards")
        cards:releaseChildren()
        for index, choice in ipairs(choices) do
            cards:newChild(card(self, choice, CARD_SPACING * (index - (#choices + 1) / 2)))
        end
    end,
})

dialogs.product_unlocked = Widgets.dialog("ProductUnlockedDialog", "UNLOCKED_HEADER", 940, 820, {
    Widgets.image("rays:ui", 0, -130),
    Widgets.image(nil, 0, -130, {name = "icon"}),
    Widgets.label(nil, 0, 90, 76, {name = "product_name"}),
    Widgets.label(nil, 0, 166, 44, {name = "worth", color = Style.walnut}),
    Widgets.button("close", "BUTTON_OK", "green", 0, 295, 360),
}, {
    onShow = function(self)
        local dish = findDish(self.group, self.step)
        self:getChild("icon").image = pictureOf(dish)
        self:getChild("product_name").textId = dish.textId
        self:getChild("worth").text = describeWorth(dish)
    end,
})
