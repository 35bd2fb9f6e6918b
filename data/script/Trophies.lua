-- The trophies. The program measures most of them by rules of its own; see source/game/profile/TrophyRules.cpp.

Trophies = {}

totalTrophyCount = 16

local function countBought(player, ...)
    local count = 0
    for _, upgrade in ipairs(joined(...)) do
        count = count + (player:hasUpgrade(upgrade.upgradeGroup) and 1 or 0)
    end
    return count
end

-- Trophies 5 to 8 would be for episodes 3 to 6, which this game does not have.
local GOALS = {
    [5] = {goal = 1, getProgress = function(player) return countBought(player, shopDesc.room1, shopDesc.room2) end},
    [6] = {goal = 1000, getProgress = function(player) return player.gameStats.pixelsTraveled / pixelsPerMeter end},
    [7] = {goal = 500, getProgress = function(player) return player.money end},
    [8] = {goal = #shopDesc.room1, getProgress = function(player) return countBought(player, shopDesc.room1) end},
    [13] = {goalDesktop = 3},
}

trophy_detail = {}
for number = 1, totalTrophyCount do
    trophy_detail[number] = with({
        headerSetup = {textId = "TROPHY" .. number .. (number == 13 and "b" or "") .. "_TITLE"},
        messageSetup = {textId = "TROPHY_MESSAGE" .. number},
        textboxSetup = {textId = "TROPHY_LETTER", x = 330, y = 220},
    }, GOALS[number])
end

-- Awards, with its banner, every trophy whose goal has been reached.
function Trophies.check()
    for index = 0, totalTrophyCount - 1 do
        player.trophyManager:checkTrophyGoalReached(index)
    end
end
