-- The trophies. The program measures most of them by rules of its own; see source/game/profile/TrophyRules.cpp.

Trophies = {}

totalTrophyCount = 16

-- Trophies 5 to 8 are for episodes 3 to 6, which this game does not have; their goal is 0, so the first check awards
-- them, and their texts welcome a new player.
local GOALS = {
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
