-- The café's cat. She strolls along the wall under the window, out of everybody's way, and purrs when she is clicked.

local SPOTS = {{1780, 540}, {1960, 545}, {2140, 540}}

local CafeCat = declareClass("CafeCat", "OnRailsObject")

function CafeCat:onRoomReady()
    local names = {}
    for number, spot in ipairs(SPOTS) do
        names[number] = self.name .. "_spot" .. number
        level:add {class = "OnRailsWaypoint", name = names[number], x = spot[1], y = spot[2]}
    end
    self:setupPathWaypoints(names)
end

function Cafe.cat()
    local everyFrame = {x = 0, y = 0}
    return {
        class = "CafeCat", name = "cat", x = SPOTS[2][1], y = SPOTS[2][2], takesOwnClicks = true,
        defaultSection = "diversions", baseAnimation = "cat_sit",

        defaultMoveMode = "Walk", defaultWalkSpeed = 110, sequenceMode = "Random", startDelay = 3000,
        defaultMinIdleDuration = 5000, defaultMaxIdleDuration = 10000,
        idleAnimationName = "cat_sit", idleAnimationRange = everyFrame, idleAnimationFrameTime = 320,
        walkAnimationName = "cat_stroll", walkAnimationRange = everyFrame, walkAnimationFrameTime = 150,

        defaultEnableInteraction = true, defaultOnClickAction = "Play animation",
        defaultInteractionSound = "cat_meow:sound",
        onClickAnimationName = "cat_purr", onClickAnimationRange = everyFrame, onClickAnimationFrameTime = 170,
        onClickAnimationCycles = 2,
    }
end
