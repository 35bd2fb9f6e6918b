-- What lies over the shop: the counters and the way back. rooms/shop.lua has the room.

local HIGHLIGHT_ALPHA = 0.25
-- The counters stand one over the other at the right, where a trophy's banner, centred at the top, leaves them in view.
local COUNTERS_RIGHT, COUNTER_STEP = 185, 116

scenes.shop = {
    class = "ShopScene",
    components = {Counters.group(0, 80), Showroom.backButton()},

    init = function(self)
        local diamonds, coins = self:getChild("hud_diamond"), self:getChild("hud_coins")
        diamonds.inputActive = false
        diamonds.x, diamonds.y = coins.x, coins.y + COUNTER_STEP
    end,

    layout = function(self)
        self.width = QV.getUnitWidth()
        local group = self:getChild("hud_counter_group")
        group.x = self.width - COUNTERS_RIGHT - self:getChild("hud_coins").x
    end,

    onMouseMoved = function(self)
        for _, upgrade in ipairs(shopDesc[player.shopEpisode] or {}) do
            local item = self[upgrade.upgradeGroup]
            item.highlight.alpha = item.mouse_is_over and HIGHLIGHT_ALPHA or 0
        end
    end,
}

blueprints.shop_tag_label = Widgets.label(nil, 107, 30, 64)
