-- The kinds of people. A character's "traits" names its kind, whose pictures start with its baseAnimation.

moodAppearances = {"angry", "annoyed", "normal", "happy", "ecstatic"}

characterTypes = {
    default = {
        defaultSection = "characters", allowAutoHorizontalFlip = true,
        walkSpeed = 430, animationWalkSpeed = 430, walkFrameDistanceHor = 32, walkFrameDistanceVer = 32,
    },
    tamsa = {
        baseAnimation = "tamsa", defaultAnimation = "idle", defaultCycles = -1, defaultFrameTime = 450,
        walkFrameDistanceHor = 44, walkFrameDistanceVer = 44,
    },

    student = {baseAnimation = "student", walkSpeed = 500, valueMultipliers = {eatTime = 0.7}},
    granny = {baseAnimation = "granny", walkSpeed = 340, valueMultipliers = {moodDropTime = 1.5, eatTime = 1.3}},
    banker = {baseAnimation = "banker", valueMultipliers = {moodDropTime = 0.75, tipHappy = 2, tipEcstatic = 2}},
    painter = {baseAnimation = "painter", valueMultipliers = {thinkTime = 1.6}},
    gardener = {baseAnimation = "gardener"},
    nanny = {baseAnimation = "nanny", valueMultipliers = {moodDropTime = 1.2}, values = {readFrameTime = 220}},

    cleaner = {baseAnimation = "cleaner", walkSpeed = 620, defaultAnimation = "idle", defaultCycles = -1},
    entertainer = {baseAnimation = "entertainer", walkSpeed = 620, defaultAnimation = "idle", defaultCycles = -1},
}
