-- Joins a copy of the game that is going to be asked to quit by a signal, or killed. At each start's first frame of
-- play it notes in a journal whether the game is in full screen and what count the profile holds, and then raises the
-- count without saving it: only the save at the end of the run keeps the raise.

local function note(...)
    local journal = assert(io.open(os.getenv("SAVE_JOURNAL"), "a"))
    journal:write(table.concat({...}, " "), "\n")
    journal:close()
end

local function tick()
    if rawget(_G, "hasNoted") then
        return
    end
    rawset(_G, "hasNoted", true)
    local count = player.properties.signalCount or 0
    note("playing", tostring(QV.settings.fullscreen), count)
    player.properties.signalCount = count + 1
end

local onActivate = scenes.game.onActivate
scenes.game.onActivate = function(self)
    self:newChild {class = "GameNode", onTick = tick}
    return onActivate and onActivate(self)
end
