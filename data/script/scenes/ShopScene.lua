-- What lies over the shop: the counters and the way back. rooms/shop.lua has the room.

local HIGHLIGHT_ALPHA = 0.25

scenes.shop = {
    class = "ShopScene",
    components = {Counters.group(0, 80), Showroom.backButton()},

    init = function(self)
        self:getChild("hud_diamond").inputActive = false
    end,

    layout = function(self)
        self.width = QV.getUnitWidth()
        self:getChild("hud_counter_group").x = self.width - 390
    end,

    onMouseMoved = function(self)
        for _, upgrade in ipairs(shopDesc[player.shopEpisode] or {}) do
            local item = self[upgrade.upgradeGroup]
            item.highlight.alpha = item.mouse_is_over and HIGHLIGHT_ALPHA or 0
        end
    end,
}

blueprints.shop_tag_label = Widgets.label(nil, 107, 30, 64)
