-- The dialogs that the map opens.

local paragraph, format = DialogParts.paragraph, DialogParts.format

local function chooseChallengeNote(info)
    if info.challengeCompleted then
        return "DAY_CHALLENGE_DONE"
    elseif info.isChallengeShift then
        return "DAY_IS_CHALLENGE"
    end
    return info.hasChallenge and "DAY_HAS_CHALLENGE" or "DAY_IS_PLAIN"
end

dialogs.levelStart = Widgets.dialog("LevelStartDialog", nil, 960, 840, {
    Widgets.label(nil, 0, -290, 52, {name = "place", color = Style.teal}),
    DialogParts.stars(-150, 0.8),
    Widgets.label(nil, 0, 50, 52, {name = "best"}),
    paragraph(nil, 0, 150, 42, 800, {name = "note", color = Style.walnut}),
    Widgets.button("start", "BUTTON_PLAY", "green", 0, 305, 420),
    Widgets.closeButton(960, 840),
}, {
    onShow = function(self)
        local info = self.shiftInfo
        self:getChild("header").text = format(info.isChallengeShift and "CHALLENGE" or "DAY_NUMBER", info.day)
        self:getChild("place").textId = "EPISODE_TITLE_" .. info.episode
        self:getChild("best").text = format(info.bestScore > 0 and "DAY_BEST" or "DAY_NO_BEST", info.bestScore)
        self:getChild("note").textId = chooseChallengeNote(info)
        DialogParts.showGoals(self, storyStarScores[info.episode][info.shift])
        DialogParts.lightStars(self, info.stars)
    end,
})

local function showPicture(sprite, image, size)
    sprite.visible = image ~= nil and image ~= ""
    if sprite.visible then
        sprite.image = image
        sprite.scale = math.min(1, size / math.max(sprite.width, sprite.height, 1))
    end
end

-- The challenge may run out, and the next begin, while the dialog is open.
local function showDailyChallenge(self)
    local challenge = self.challenge or {}
    local seconds = math.floor(math.max(0, self.timeLeft) / 1000)
    local clock = ("%d:%02d:%02d"):format(math.floor(seconds / 3600), math.floor(seconds / 60) % 60, seconds % 60)
    self:getChild("time").text = challenge.chId and format("DAILY_TIME_LEFT", clock) or ""
    self:getChild("start").enabled = challenge.chId ~= nil
    self:getChild("words").textId = challenge.descriptionTextId or "DAILY_NONE"
    showPicture(self:getChild("hero"), challenge.heroImageId, 300)
    showPicture(self:getChild("location"), challenge.locationImageId, 300)
    showPicture(self:getChild("task"), challenge.chImageId or "icon_lock:ui", 300)
    for number = 1, 3 do
        self:getChild("diamond" .. number).alpha = number <= (challenge.stars or 0) and 1 or 0.25
    end
end

local function diamonds(y)
    local row = {}
    for number = 1, 3 do
        row[number] = Widgets.image("icon_diamond:ui", 110 * (number - 2), y, {name = "diamond" .. number})
    end
    return row
end

dialogs.daily_dialog = Widgets.dialog("DailyDialog", "DAILY_HEADER", 1300, 1060, joined(diamonds(190), {
    Widgets.panel("inset:ui", 0, -250, 1100, 340),
    Widgets.image(nil, -360, -250, {name = "hero"}),
    Widgets.image(nil, 0, -250, {name = "task"}),
    Widgets.image(nil, 360, -250, {name = "location"}),
    paragraph(nil, 0, 30, 48, 900, {name = "words"}),
    Widgets.label(nil, 0, 285, 44, {name = "time", color = Style.walnut}),
    Widgets.button("start", "BUTTON_PLAY", "green", 0, 415, 420),
    Widgets.closeButton(1300, 1060),
}), {onShow = showDailyChallenge, onTick = showDailyChallenge})

local PROMOTION_COINS = 50

dialogs.crossPromotion = Widgets.dialog("CrossPromotionDialog", "PROMOTION_HEADER", 1240, 760, {
    Widgets.image("portrait_gardener:ui", -380, -60),
    paragraph("PROMOTION_TEXT", 170, -110, 48, 720),
    Widgets.image("icon_coin:ui", 110, 80),
    Widgets.label(nil, 166, 78, 60, {text = "+" .. PROMOTION_COINS, anchor = "left"}),
    Widgets.button("close", "BUTTON_NOT_NOW", "teal", -260, 260, 460),
    Widgets.button("visit", "BUTTON_VISIT", "green", 260, 260, 460),
}, {gameId = "juniper_garden", rewardCoins = PROMOTION_COINS})

local SURPRISE_COINS = 75

local function surpriseBox(textId, image, buttonTextId, keys)
    return Widgets.dialog("SurpriseBoxDialog", "SURPRISE_HEADER", 1000, 780, {
        Widgets.image("rays:ui", 0, -120, {visible = keys ~= nil}),
        Widgets.image(image, 0, -120),
        paragraph(nil, 0, 120, 48, 840, {text = texts[textId]:format(SURPRISE_COINS)}),
        Widgets.button("close", buttonTextId, "green", 0, 275, 400),
    }, with({coverColor = {a = 0.55, r = 0, g = 0, b = 0}}, keys))
end

dialogs.surprise_box_closed = surpriseBox("SURPRISE_CLOSED", "gift:ui", "BUTTON_OK")
dialogs.surprise_box_spent = surpriseBox("SURPRISE_SPENT", "gift_open:ui", "BUTTON_OK")
dialogs.surprise_box_available = surpriseBox("SURPRISE_AVAILABLE", "gift_coins:ui", "BUTTON_COLLECT", {
    onClose = function(self)
        self:addMoney("", SURPRISE_COINS)
        self:setSurpriseBoxState("spent")
    end,
})
