-- Moments: stars circle somebody, and a click in time takes a picture.

local function isOver(task)
    local isGone = task.moment.__deleted or task.moment.finished
    return isGone and not scene:hasDialog("screenshot_preview")
end

-- A step of a story, which goes on when the moment has been missed or its picture has been put away.
function Story.moment(actor)
    return {
        class = "LuaTask", actor = actor,
        start = function(task)
            local subject = task.actor
            subject:playAnimation {"cheer", -1, 160}
            task.moment = level:add {
                class = "Moment", name = "moment", numStars = 4,
                circleTarget = {x = subject.x, y = subject.y - 150}, circleRadius = 220,
                floatingThingPos = {x = subject.x - 380, y = subject.y - 260},
                startDuration = 900, circleDuration = 1100, momentDuration = 4400, endDuration = 800,
            }
        end,
        update = isOver,
        finish = function(task)
            task.actor:playDefaultAnimation()
            if not task.moment.__deleted then
                task.moment.obsolete = true
            end
        end,
    }
end
