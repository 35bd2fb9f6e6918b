-- The mouse that peeps out now and then on an ordinary day. Clicking it on every such day earns a trophy.

Mouse = declareClass("Mouse", "Object")

local FIRST_DELAY, NEXT_DELAY, SHOW_TIME = 45000, 12000, 5000

-- It sits on the floor at x, y.
function Mouse.describe(x, y)
    return {
        class = "Mouse", name = "mouse", baseAnimation = "mouse", defaultSection = "critters", anchor = "bottom",
        x = x, y = y, defaultCycles = -1, defaultFrameTime = 350, clickable = true, visible = false,
        showDelay = FIRST_DELAY, onTick = Mouse.tick,
    }
end

-- The level counts `showDelay` down while it hides, and then calls doShow.
function Mouse:tick(ms)
    getClass("MorLevel").mouseTick(self, ms)
    if self.visible and self.clickable and not scene:hasDialog("DIALOG_HINT") then
        self.timeLeft = self.timeLeft - ms
        self.visible = self.timeLeft > 0
    end
end

function Mouse:doShow()
    self.visible, self.timeLeft, self.showDelay = true, SHOW_TIME, NEXT_DELAY
    self:playSample("mouse_squeak:sound")
end

function Mouse:onMouseDown()
    self.clickable = false
    player.foundMouse, level.foundMouse = true, true
    self:playSample("mouse_found:sound")
    self:beginAnimation()
    self:addSequentialAnimation(1, {scale = 1.5, duration = 200})
    self:addSequentialAnimation(2, {alpha = 0, duration = 400})
    return true
end
