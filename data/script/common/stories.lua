-- Stories: people walk and talk in a level while its clock stands still.
--
-- A level's animations file lists them in `animationsDesc`, each {name, steps...}, with steps made by the functions
-- below. "preShift" plays before the shift and "postShift" after its result. Actors are given by node name.

Story = {}

local READING_TIME = 2500
local READING_TIME_PER_LETTER = 55

local CallTask = getClass("CallTask")

function CallTask:start()
    self:func()
end

function Story.walk(actor, x, y, facing)
    return {class = "WalkToTask", actor = actor, target = {x = x, y = y}, directionOnFinish = facing or "down"}
end

-- A helper goes back to the spot where it waits in this level, known once the story starts.
function Story.walkHome(actor, facing)
    return {class = "WalkToTask", actor = actor, toWaitPosition = true, directionOnFinish = facing or "down"}
end

function Story.play(actor, clip, cycles)
    return {class = "PlayAnimationTask", actor = actor, wait = true, clip, cycles, 130, "default"}
end

function Story.call(actor, func)
    return {class = "CallTask", actor = actor, func = func}
end

local function showBalloon(speaker, textId)
    local balloon = level.topLayer:newChild {
        class = "BalloonDialog", anchor = "top", textId = textId,
        sidePadding = 44, topPadding = 30, bottomPadding = 36,
        children = {
            {class = "Sprite", name = "tip"},
            Widgets.label(nil, 0, 0, 52, {name = "message", anchor = "top", wrapStyle = "word", maxWidth = 900}),
        },
    }
    speaker.messageDialogs = {balloon}
    balloon:onShow()
    speaker:calcMessagePosition()
    return balloon
end

-- Stays until it has been read or is clicked away.
function Story.say(actor, textId)
    return {
        class = "LuaTask", actor = actor,
        start = function(task)
            task.timeLeft = READING_TIME + READING_TIME_PER_LETTER * #QV.getText(textId)
            task.balloon = showBalloon(task.actor, textId)
            task.actor:playAnimation {"talk", 5, 160, "default"}
            level:showClickToContinue(0)
        end,
        update = function(task, ms)
            task.timeLeft = task.timeLeft - ms
            return task.timeLeft <= 0
        end,
        click = function(task)
            task.timeLeft = 0
            return true
        end,
        finish = function(task)
            task.actor.messageDialogs = nil
            task.actor:playDefaultAnimation()
            task.balloon:onHide(0)
            level:hideClickToContinue()
        end,
    }
end

local function findStory(name)
    for _, story in ipairs(animationsList or {}) do
        if story.name == name then
            return story
        end
    end
end

local function taskOf(step, actor)
    local task = with(step, {actor = actor, isScripted = true})
    if task.toWaitPosition then
        task.toWaitPosition, task.target = nil, actor and actor.waitPosition
    end
    return task
end

local TaskSystem = getClass("TaskSystem")

function TaskSystem:createAnimation(name)
    local steps = findStory(name)
    if not steps then
        return nil
    end

    local actors = {}
    for _, step in ipairs(steps) do
        actors[step.actor] = level:getObject(step.actor)
    end
    local story = self:newAnimation({name = name}, actors)
    local last = story
    for _, step in ipairs(steps) do
        last = last:add(taskOf(step, actors[step.actor]))
    end
    return story
end

function TaskSystem:onAnimationStarted(story)
    level:startStory(true, true, true)
    level:startStoryTaskStart(story.name)
end

function TaskSystem:onAnimationFinished(story)
    level:endStory(true, true)
    level:endStoryTaskStart(story.name, false)
    local after = story.onFinished
    story.onFinished = nil
    if after then
        after()
    end
end

-- Plays the level's story of that name if it has one, and then calls `after`.
function Story.playThen(name, after)
    local story = taskSystem:createAnimation(name)
    if story then
        story.onFinished = after
    else
        after()
    end
end
