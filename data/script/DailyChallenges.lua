-- The daily challenges: which shifts are offered, who stands in for Tamsa, and for how long.

-- A challenge starts when the player looks at it, and lasts until midnight.
startOnlyWithDialog = true
forceHour = true
timeForNewHour = 0
timeForNewMinute = 0
availabilityTime = 24 * 60 * 60

local OFFERED_AFTER_SHIFT = 3

-- An episode's daily is its last shift.
local function challenge(episode, place, descriptionTextId)
    return {
        chId = place, episodeId = episode, shiftId = #episodeLevels[episode].shifts,
        availableWhenCompleteEpisodeId = episode, availableWhenCompleteShiftId = OFFERED_AFTER_SHIFT,
        chImageId = "daily_task:map_scene", locationImageId = "daily_" .. place .. ":map_scene",
        descriptionTextId = descriptionTextId,
    }
end

dailychallenges = {
    challenge(1, "cafe", "DAILY_CAFE_DESCRIPTION"),
    challenge(2, "house", "DAILY_HOUSE_DESCRIPTION"),
}

heroes = {
    {
        heroId = "cousin", baseAnimation = "cousin", sectionAnimation = "characters",
        heroImageId = "portrait_cousin:ui",
        availableWhenCompleteEpisodeId = 1, availableWhenCompleteShiftId = OFFERED_AFTER_SHIFT,
    },
}
