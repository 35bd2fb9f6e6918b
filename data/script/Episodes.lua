-- The course of the game: its episodes, their days and what each day is worth.

-- A level's file name says whether it is a challenge or a daily.
episodeLevels = {
    {
        room = "room1",
        crossPromotion = {5},
        shifts = {
            -- A new player starts at the second entry; the prologue is seen when the day is played again.
            {{"cafe_prologue.lua", story = true}, {"cafe_day1.lua", skipChooser = true}},
            {{"cafe_challenge.lua", skipChooser = true}},
            {{"cafe_day2.lua"}},
            {{"cafe_day3.lua"}},
            {{"cafe_day4.lua"}},
            {{"cafe_daily_challenge.lua", skipChooser = true}},
        },
    },
    {
        room = "room2",
        moments = {5},
        shifts = {
            {{"house_day1.lua", skipChooser = true}},
            {{"house_challenge.lua", skipChooser = true}},
            {{"house_day2.lua"}},
            {{"house_day3.lua"}},
            {{"house_day4.lua"}},
            {{"house_daily_challenge.lua", skipChooser = true}},
        },
    },
}

-- The scores for one, two and three stars, by episode and shift.
storyStarScores = {
    {{250, 500, 700}, {650, 1050, 1350}, {450, 800, 1150}, {600, 950, 1300}, {700, 1150, 1550}, {600, 950, 1250}},
    {{350, 650, 950}, {450, 750, 950}, {500, 800, 1100}, {650, 1050, 1400}, {750, 1200, 1600}, {500, 850, 1050}},
}

local function rewards(coins)
    return {
        {firstTime1Star = coins, firstTime2Star = coins / 2, firstTime3Star = coins / 2},
        {replay1Star = coins * 0.3, replay2Star = coins * 0.15, replay3Star = coins * 0.15},
        {challenge1Star = 1, challenge2Star = 1, challenge3Star = 1},
        {daily1Star = 1, daily2Star = 1, daily3Star = 1},
    }
end
scoreDefinitions = {rewards(100), rewards(160)}
