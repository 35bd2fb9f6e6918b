-- The course of the game: its episodes, their days and what each day is worth.

episodeLevels = {
    {
        room = "room1",
        shifts = {
            -- A new player starts at the second entry; the prologue is seen when the day is played again.
            {{"cafe_prologue.lua", story = true}, {"cafe_day1.lua", skipChooser = true}},
        },
    },
}

-- The scores for one, two and three stars, by episode and shift.
storyStarScores = {
    {{250, 450, 600}},
}

local rewards = {
    {firstTime1Star = 100, firstTime2Star = 50, firstTime3Star = 50},
    {replay1Star = 30, replay2Star = 15, replay3Star = 15},
    {challenge1Star = 1, challenge2Star = 1, challenge3Star = 1},
    {daily1Star = 1, daily2Star = 1, daily3Star = 1},
}
scoreDefinitions = {rewards}

challenges = {}
productGroups = {{}}
shopDesc = {room1 = {}}
totalTrophyCount = 16
