-- A mug of cocoa on the café's floor. One click, if the player finds the time, and Tamsa wipes it up in three goes
-- and earns a tip.

local TIP = 60
local WIPE_TIME = 700

local Spill = declareClass("Spill", "EventObject")

function Spill:onRoomReady()
    event.customCursor = {image = "sponge:diversions", x = 60, y = 60}
    self:onLevelInitialized()
end

function Spill:onWorkStart(task)
    task.duration = WIPE_TIME
    task.actor:playAnimation {"clean", -1, 110}
    self:playSample("wipe:sound")
    return not event.completed
end

function Spill:onWorkFinish(task)
    self.stepsDone = self.stepsDone + 1
    if self.stepsDone < self.numSteps then
        -- A half-wiped puddle would look like the end of the work, so she goes on before anything else.
        self.frame = self.stepsDone
        taskSystem:addTaskAtFront {class = "WorkTask", actor = task.actor, target = self}
        return
    end

    event.completed = true
    self.doRender = false
    self.clickable = false
    level:createFloater {id = "cleanTip", textId = "FLOATER_SPILL", bonusScore = TIP, x = self.x, y = self.y - 200}
end

function Cafe.spill(x, y)
    return {
        class = "Spill", name = "spill", image = "puddle:diversions", anchor = "center", x = x, y = y, floor = -1000,
        clickable = true, numSteps = 3, workPos = {x - 70, y + 60},
    }
end
