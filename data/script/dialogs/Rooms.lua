-- The dialogs of the shop and of the decoration room.

local paragraph = DialogParts.paragraph

local PICTURE_SIZE = 300

local function showItem(self)
    local group, picture = self.upgradeGroup, self:getChild("picture")
    self:getChild("header").textId = "UPGRADE_" .. group
    self:getChild("words").textId = "UPGRADE_" .. group .. "_DESC"
    if scene[group] then
        picture.image = scene[group].image
        picture.scale = math.min(1.5, PICTURE_SIZE / math.max(picture.width, picture.height, 1))
    end

    self:getChild("cost").visible = not self.bought
    self:getChild("cost_value").text = tostring(self.price)
    self:getChild("buy").enabled = self.affordable and not self.bought
    self:getChild("status").textId = self.bought and "ITEM_BOUGHT" or self.affordable and "ITEM_KEPT" or "ITEM_TOO_DEAR"
end

dialogs.shop_item = Widgets.dialog("ShopItemDialog", nil, 1240, 800, {
    Widgets.panel("inset:ui", -350, -100, 360, 360, {children = {Widgets.image(nil, 0, 0, {name = "picture"})}}),
    paragraph(nil, 200, -150, 48, 660, {name = "words"}),
    DialogParts.amount("cost", "icon_coin:ui", 190, 40),
    Widgets.label(nil, 0, 155, 42, {name = "status", color = Style.walnut}),
    Widgets.button("buy", "BUTTON_BUY", "green", 0, 280, 420),
    Widgets.closeButton(1240, 800),
}, {onShow = showItem, onClose = Trophies.check})

dialogs.no_diamonds = Widgets.dialog("NoDiamondsDialog", "DIAMONDS_HEADER", 1100, 880, {
    Widgets.image("rays:ui", 0, -150),
    Widgets.image("big_diamond:ui", 0, -150),
    paragraph("DIAMONDS_TEXT", 0, 130, 46, 940),
    Widgets.button("close", "BUTTON_OK", "green", 0, 320, 360),
})

dialogs.screenshot_preview = Widgets.dialog("ScreenshotPreviewDialog", "SCREENSHOT_HEADER", 1440, 1280, {
    Widgets.panel("inset:ui", 0, -130, 1280, 820),
    Widgets.image(nil, 0, -130, {name = "screenshot", width = 1240, height = 780}),
    paragraph(nil, 0, 350, 44, 1240, {name = "message"}),
    Widgets.panel("inset:ui", 0, 505, 460, 160, {name = "share_frame", children = {
        Widgets.button("send_share", "BUTTON_SHARE", "green", 0, 0, 420),
        Widgets.image("extra_diamond:ui", 210, 0, {name = "extra_diamond", visible = false}),
    }}),
    Widgets.closeButton(1440, 1280),
})
