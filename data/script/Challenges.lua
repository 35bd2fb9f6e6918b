-- The challenges, by episode and shift. A day takes up its entry when its description has `hasEventBar`.
-- Unless an entry names another, the bar shows the picture "challenge-icon" and the shift's number of the room.

challenges = {
    {
        [2] = {class = "ServeFullOrderOnlyChallenge", description = "CHALLENGE_FULL_ORDERS"},
        [4] = {class = "ServeEcstaticTotalChallenge", description = "CHALLENGE_DELIGHT", goal = 3},
        [6] = {class = "ServeEcstaticTotalChallenge", description = "CHALLENGE_DELIGHT", goal = 6},
    },
    {
        [2] = {
            class = "KeepTablesCleanChallenge", description = "CHALLENGE_TIDY", goal = 20,
            fail = "CHALLENGE_TIDY_FAILED",
        },
        [4] = {class = "ServeEcstaticTotalChallenge", description = "CHALLENGE_DELIGHT", goal = 4},
        [6] = {
            class = "TiredHeroWalkingChallenge", description = "CHALLENGE_TIRED", showFloater = true, walkSpeed = 480,
            inc = 0.12, drop = 0.1, incTired = 0, dropTired = 0.35,
        },
    },
}
