-- Joins a copy of the game that is going to be killed. It changes and saves the profile in every frame, and notes in
-- a journal what each start found and which saves have finished.

-- More than one, so that a kill is about as likely to meet a save as to meet the rest of the frame.
local SAVES_PER_FRAME = 4
-- Enough for a save to take several writes.
local DIARY_LINES = 2000

local function note(what, number)
    local journal = assert(io.open(os.getenv("SAVE_JOURNAL"), "a"))
    journal:write(what, " ", number, "\n")
    journal:close()
end

local function diaryOf(number)
    return number > 0 and ("save " .. number .. ";"):rep(DIARY_LINES) or nil
end

local function save()
    local properties = player.properties
    local number = (properties.saveNumber or 0) + 1
    properties.saveNumber, properties.diary = number, diaryOf(number)
    QV.savePlayer()
    note(level and "played" or "saved", number)
end

local function tick()
    if not rawget(_G, "hasCheckedProfile") then
        rawset(_G, "hasCheckedProfile", true)
        local number = player.properties.saveNumber or 0
        note(player.properties.diary == diaryOf(number) and "found" or "torn", number)
    end
    for _ = 1, SAVES_PER_FRAME do
        save()
    end
end

for _, name in ipairs {"splash", "game"} do
    local onActivate = scenes[name].onActivate
    scenes[name].onActivate = function(self)
        self:newChild {class = "GameNode", onTick = tick}
        return onActivate and onActivate(self)
    end
end
