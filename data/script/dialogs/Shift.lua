-- The dialogs around a shift: the episode's title, the closing sign and the result.

local EPISODE_WIDTH, EPISODE_HEIGHT = 1300, 640

-- A click anywhere closes it, and so does its close button, which the back key presses.
dialogs.episode = Widgets.dialog("EpisodeDialog", nil, EPISODE_WIDTH, EPISODE_HEIGHT, {
    Widgets.label(nil, 0, -130, 100, {name = "title", color = Style.teal}),
    DialogParts.paragraph(nil, 0, 40, 52, 1080, {name = "blurb"}),
    Widgets.label("CLICK_TO_CONTINUE", 0, 220, 42, {color = Style.walnut}),
    Widgets.closeButton(EPISODE_WIDTH, EPISODE_HEIGHT),
}, {
    onShow = function(self)
        self:getChild("header").text = DialogParts.format("EPISODE_HEADER", player.episode)
        self:getChild("title").textId = "EPISODE_TITLE_" .. player.episode
        self:getChild("blurb").textId = "EPISODE_BLURB_" .. player.episode
        -- The story waits until the title has been read.
        self.pausedLevel = level
        level:incPaused()
    end,
    onHide = function(self)
        if not self.pausedLevel.__deleted then
            self.pausedLevel:decPaused()
        end
    end,
})

dialogs.shift_close = Widgets.panel("ribbon:ui", 0, 0, 900, 230, {
    class = "ShiftClosedDialog", duration = 2200,
    layout = function(self) self.x, self.y = QV.getUnitWidth() / 2, 420 end,
    components = {
        Widgets.caption("SHIFT_CLOSED", 0, -38, 96),
        Widgets.caption("SHIFT_CLOSED_DESC", 0, 52, 46),
    },
})

local FIRST_STAR_DELAY, STAR_INTERVAL = 600, 380

local function popStar(star, number)
    star:beginAnimation()
    star:addSequentialAnimation(1, {delay = FIRST_STAR_DELAY + STAR_INTERVAL * (number - 1)})
    star:addSequentialAnimation(2, {call = function()
        star.frame = 1
        star.scale = 1.5
    end})
    star:addSequentialAnimation(3, {sound = "coin" .. number .. ":sound"})
    star:addSequentialAnimation(4, {duration = 260, scale = 1, style = "easeOut"})
end

-- A day with a challenge says which it was and how it went, since that can decide the day.
local function chooseVerdict(result)
    if result.challengeGoal ~= "" then
        local outcome = result.challengeGoalReached and "RESULT_CHALLENGE_WON" or "RESULT_CHALLENGE_LOST"
        local verdict = DialogParts.format(outcome, result.challengeGoal)
        if result.stars == 0 and (result.challengeGoalReached or not result.isChallengeShift) then
            verdict = verdict .. " " .. QV.getText("RESULT_NO_STAR")
        end
        return verdict
    elseif not result.won then
        return QV.getText("RESULT_TOO_LITTLE")
    end
    return QV.getText("RESULT_STARS_" .. result.stars)
end

local function showRewards(self, result)
    local shown = {}
    for _, name in ipairs {"coinsEarned", "tokensEarned"} do
        local group = self:getChild(name)
        group.visible = result[name] > 0
        self:getChild(name .. "_value").text = "+" .. result[name]
        shown[#shown + 1] = group.visible and group or nil
    end
    for index, group in ipairs(shown) do
        group.x = 340 * (index - (#shown + 1) / 2) - 10
    end
    if #shown == 0 then
        self:getChild("verdict").y = 250
    end
end

local function showResult(self)
    local result = self.result
    if not result then
        return
    end
    self:getChild("header").textId = result.won and "RESULT_WON" or "RESULT_LOST"
    self:getChild("score").text = QV.toNumberString(result.score, 0)
    self:getChild("verdict").text = chooseVerdict(result)
    DialogParts.showGoals(self, result.starScores)
    showRewards(self, result)
    for number = 1, result.won and result.stars or 0 do
        popStar(self:getChild("star" .. number), number)
    end
    self:getChild("try_again").visible = not result.won
    self:getChild("share").visible = result.canShare
    self:getChild("continue").x = (result.canShare or not result.won) and 250 or 0
end

dialogs.levelDone = Widgets.dialog("LevelDoneDialog", nil, 1200, 1140, {
    DialogParts.stars(-330, 1),
    Widgets.panel("inset:ui", 0, -20, 760, 190, {children = {
        Widgets.label("SCORE", 0, -50, 44, {color = Style.walnut}),
        Widgets.label(nil, 0, 26, 100, {name = "score"}),
    }}),
    DialogParts.paragraph(nil, 0, 170, 48, 1020, {name = "verdict"}),
    DialogParts.amount("coinsEarned", "icon_coin:ui", 0, 300),
    DialogParts.amount("tokensEarned", "icon_diamond:ui", 0, 300),
    Widgets.button("try_again", "BUTTON_RETRY", "teal", -250, 450, 440),
    Widgets.button("share", "BUTTON_SHARE", "teal", -250, 450, 440),
    Widgets.button("continue", "BUTTON_CONTINUE", "green", 0, 450, 440),
}, {
    -- Beneath the banner of a trophy that the day has earned, which hangs at y 135 and wobbles down to y 276.
    autoCenter = false,
    layout = function(self) self.x, self.y = QV.getUnitWidth() / 2, 920 end,
    onShow = showResult,
})
