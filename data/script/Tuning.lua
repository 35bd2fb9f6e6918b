-- The numbers that the program reads from globals. Times are milliseconds.

pixelsPerMeter = 180
globalThrowDuration = 380
storyFadeDuration = 300
storyBarsDuration = 400
dialogFadeTime = 180
defaultMessageBalloonWidth = 720

hintArrowAnimation = "hint_arrow:gamescene"
DEFAULT_HINT_ARROW_WAIT_DURATION = 1500
hintDesc = hintDesc or {}
hintDesc.DirtyTables = {flags = {"BlockInputToLevel", "CloseOnClickAnywhere", "OnlyDuringGamePlay"}}

musicFadeIn_quick, musicFadeOut_quick, musicFadeDelay_quick = 400, 400, 0
musicFadeIn_slow, musicFadeOut_slow, musicFadeDelay_slow = 1200, 900, 300

-- The hearts above a group.
MoodStartDecreaseAnimRelative = 0.6
MoodStartShakeTimeMS = 1800
MoodHeartsAppearLapse = 80
MoodFillDuration = 400
HeartsEatingHideDelay = 1500
HeartAnimationParameters = {
    shakeRotation = 0.25, durationOfOneShake = 100, shakeDuration = 1200, xShake = 3, changeShakeState = 60,
    jumpDuration = 600, xJump = 40, yJumpTop = -40, yJumpBottom = 60, initialScale = 1, finalScale = 0.3,
    loseHeartSound = "veska_mooddrop:sound", bubbleYDisplacement = -26,
}

-- The game gets a little harder after good days and a little easier after bad ones.
metadifficultyMinLevel, metadifficultyDefaultLevel, metadifficultyMaxLevel = 0, 3, 8
metadifficultyActivationEpisode, metadifficultyActivationShift = 1, 3
metadifficultyIncWhenGameFinished = 1

-- What every day starts from; see Day.describe.
defaultValues = {
    heroWalkSpeed = 820, maxTraySize = 3, closeDelay = 4000,
    moodDropTime = 9000, thinkTime = 2200, eatTime = 4500, waitAtDirtyTableTime = 12000, lookoutDuration = 25000,
    cleanDuration = 1100, entertainDuration = 3000,
    tableClipHeight = 110, orderFrameTime = 160, consumeFrameTime = 170,

    moneyPerProductAngry = 20, moneyPerProductAnnoyed = 30, moneyPerProductNormal = 40, moneyPerProductHappy = 50,
    moneyPerProductEcstatic = 60,
    tip = 0, tipNormal = 5, tipHappy = 15, tipEcstatic = 30,
    quickBonus = 10, moneyFullOrderAtOncePerProduct = 5, checkoutComboBonus = 20,
    moneyCustomerChain2 = 10, moneyCustomerChain3 = 20, moneyCustomerChain4 = 30,

    cleanBonusHeroTime = 5000, cleanBonusCleanerTime = 5000, maxCleanBonus = 3, cleanBonus2 = 15, cleanBonus3 = 30,
    cleanStoreBonus = 50, fullStockedStoreBonus = 0,
}
