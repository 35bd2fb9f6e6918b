-- Berry picking, a mini-game before the shift: click the berries as they ripen. A full basket starts the takings off.

local GOAL = 8
local REWARD = 80
local RIPENING_INTERVAL = 650
local REACH = 80
local UNRIPE, RIPE = 0, 1
local SPOTS = {{-330, 30}, {-190, -130}, {-150, 130}, {0, -30}, {30, 180}, {130, -170}, {200, 70}, {350, -10}}

local BerryBush = declareClass("BerryBush", "Sprite")

function BerryBush:onShow()
    self.minigame.goal = GOAL
    self.minigame.tutorialState = 1
    self.ripeningTime = 0
    self:showCount()
end

function BerryBush:showCount()
    self:getChild("count").text = QV.getText("BERRIES_COUNT"):format(self.minigame.score, GOAL)
end

function BerryBush:isPlayed()
    return self.minigame.active and not self.minigame.tutorialActive
end

function BerryBush:berries(frame)
    local found = {}
    for number = 1, #SPOTS do
        local berry = self:getChild("berry" .. number)
        if berry.visible and berry.frame == frame then
            found[#found + 1] = berry
        end
    end
    return found
end

local function ripen(bush, ms)
    local unripe = bush:isPlayed() and bush:berries(UNRIPE) or {}
    bush.ripeningTime = #unripe > 0 and bush.ripeningTime + ms or 0
    if bush.ripeningTime >= RIPENING_INTERVAL then
        bush.ripeningTime = 0
        local berry = unripe[math.random(#unripe)]
        berry.frame = RIPE
        berry.scale = 1.3
        berry:beginAnimation()
        berry:addSequentialAnimation(1, {scale = 1, duration = 250, style = "easeOut"})
    end
end

function BerryBush:onTouchBegin(x, y)
    for _, berry in ipairs(self:berries(RIPE)) do
        if (berry.x - x) ^ 2 + (berry.y - y) ^ 2 <= REACH ^ 2 then
            berry.visible = false
            hero:playSample("berry_picked:sound")
            self.minigame:scoreEffect(berry, {x = self.x + berry.x, y = self.y + berry.y}, 1, true)
            self.minigame:incMinigameScore(1)
            if not self.minigame.finished then
                self:showCount()
            end
            return
        end
    end
end

function BerryBush:onFinish()
    self:getChild("count").textId = "BERRIES_DONE"
    hero:playSample("customer_happy:sound")
end

local function describeBush()
    local children = {Widgets.image("bush:diversions", 0, 0), Widgets.label(nil, 0, 400, 56, {name = "count"})}
    for number, spot in ipairs(SPOTS) do
        children[#children + 1] = Widgets.image("berry:diversions", spot[1], spot[2], {name = "berry" .. number})
    end
    return {class = "BerryBush", y = -20, children = children, closeDelayWon = 1200, onTick = ripen}
end

local tutorial = Widgets.group("tutorial", 0, 0, {
    Widgets.panel("inset:ui", 0, -20, 940, 460, {
        name = "tutorial_bg", children = {Widgets.label("BERRIES_TUTORIAL", 0, -80, 50, {maxWidth = 840})},
    }),
    Widgets.button("tutorial_ok", "BERRIES_START", "green", 0, 110, 360),
})

local WIDTH, HEIGHT = 1220, 960

-- The dialog's way back, which the back key presses too: it leaves the game as the level's skip button does.
local back = Widgets.iconButton("back", "button_close:ui", WIDTH / 2 - 30, -HEIGHT / 2 + 30)

dialogs.berry_picking = Widgets.dialog("Minigame", "BERRIES_HEADER", WIDTH, HEIGHT, {tutorial, back}, {
    name = "minigame", gameDesc = describeBush(),
    handleCommand = function(dialog, command)
        if command == "tutorial_ok" then
            dialog.tutorialState = 0
        elseif command == "back" then
            dialog:close()
        end
    end,
    onClose = function(dialog)
        getClass("MorLevel").onShiftStartBegin(level)
        if dialog.finished then
            level:createFloater {id = "cleanTip", textId = "FLOATER_BERRIES", bonusScore = REWARD, x = 1213, y = 760}
        end
    end,
})

-- As a day's "onShiftStartBegin": the shift waits until the game is won or skipped.
function Cafe.pickBerriesFirst()
    scene:openDialog(scene:createDialog("berry_picking"))
end
