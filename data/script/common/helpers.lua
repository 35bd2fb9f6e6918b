-- Tamsa's two helpers. Each waits at a spot of its own, and goes back there when it has nothing to do.

local Helper = declareClass("Helper", "StationaryCharacter")

function Helper:isWorkActive()
    return true
end

function Helper:backToWaitPosition()
    taskSystem:addTask {class = "WalkToTask", actor = self, target = self.waitPosition, directionOnFinish = "down"}
end

local Entertainer = declareClass("Entertainer", "Helper")

-- A click on her picks her, and the next, on a table with guests, sends her there. False for all other clicks.
function Entertainer:takeClick(object)
    if object == self then
        self.selected = not self.selected
        self:playSample("button:default")
        return true
    elseif self.selected and object.isOccupied and object.place == "table" then
        taskSystem:addTask {class = "WorkTask", actor = self, target = object}
        return true
    end
    return false
end

Helpers = {}

local function helper(class, kind, x, y)
    return {class = class, name = kind, traits = kind, helperType = kind, x = x, y = y, waitPosition = {x, y}}
end

function Helpers.cleaner(x, y)
    return with(helper("Helper", "cleaner", x, y), {introductionTextId = "NEW_HELPER"})
end

function Helpers.entertainer(x, y)
    return with(helper("Entertainer", "entertainer", x, y), {
        clickable = true, entertainFrameTime = 140, introductionTextId = "NEW_HELPER",
    })
end
