-- The numbers and words that float up when something is earned. Money counts when its coin reaches the score.

local coinJump = {
    image = "coin:gamescene", tailEffect = "star_trail",
    setup = {
        theFrameTime = 60, minHeight = 180, maxHeight = 280, duration = 700,
        scaleUpDuration = 200, scaleDownDuration = 300, startScale = 0.6, midScale = 1.2, endScale = 0.7,
    },
}

local function words(colour, size)
    return {font = "main_stroke_font:fonts@60", textSize = size, align = "center", fontColor = {colour, Style.ink}}
end

-- A reason, then the amount beside it.
local function reward(textId, colour, size)
    return with(words(colour, size or 46), {
        textId = textId, text = not textId and " " or nil,
        bonus = {text = " +%s", fontColor = {Style.gold, Style.ink}},
        coinJump = coinJump, sounds = {"coin1:sound", "coin2:sound", "coin3:sound"},
    })
end

-- The bonuses of the whole shift are shown in the middle of the screen while the last guests walk from the till to
-- the door; they rise from the floor below the tables, clear of those faces.
local function shiftReward(textId)
    return with(reward(textId, Style.sky, 60), {y = 300})
end

floaters = {
    zeroFloaterColor = {Style.white, Style.ink},
    generic = words(Style.white, 52),
    addHearts = with(words(Style.berry, 52), {target = "none", text = " ", extraText = {text = "+%s"}}),

    register = with(reward(nil, Style.gold, 60), {textSizes = {{0, 56}, {200, 76}}}),
    moodTip = reward("FLOATER_TIP", Style.white),
    checkoutChoiceTip = reward("FLOATER_SPECIALITY", Style.white),
    checkout = reward("FLOATER_COMBO", Style.coral),
    fullOrder = reward("FLOATER_FULL_ORDER", Style.white),
    quickBonus = reward("FLOATER_QUICK", Style.sky),
    deliverCombo = reward("FLOATER_CHAIN", Style.coral),
    cleanTip = reward("FLOATER_CLEAN", Style.sky),
    cleanAllTableBonusTip = shiftReward("FLOATER_ALL_CLEAN"),
    fullStockBonusTip = shiftReward("FLOATER_FULL_STOCK"),
    wishFountainCoin = with(words(Style.gold, 46), {text = " ", coinJump = coinJump, sounds = {"coin1:sound"}}),
}

-- Reads a list of {amount, size} points as a line; 0 without a list.
function getInterpolatedEmbedValueByValue(points, amount)
    if not points then
        return 0
    end
    local previous = points[1]
    for _, point in ipairs(points) do
        if amount <= point[1] then
            local span = point[1] - previous[1]
            return span == 0 and point[2] or previous[2] + (point[2] - previous[2]) * (amount - previous[1]) / span
        end
        previous = point
    end
    return previous[2]
end
