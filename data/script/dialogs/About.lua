-- The instructions, the credits and the end of the game.

local paragraph = DialogParts.paragraph

local PAGES = {
    {"dish#coffee:dishes", "dish#waffle#berries:dishes", "big_coin:ui"},
    {"big_heart:gamescene", "gold_star:ui", "big_diamond:ui"},
}

local function page(number, pictures)
    local rows = {}
    for row, picture in ipairs(pictures) do
        local y = 260 * row - 570
        rows[#rows + 1] = Widgets.panel("inset:ui", -490, y, 230, 230, {
            children = {Widgets.image(picture, 0, 0, {scale = picture:find("heart") and 1 or 0.7})},
        })
        rows[#rows + 1] = paragraph(("HOW_TO_%d_%d"):format(number, row), -330, y, 46, 950, {
            anchor = "left", align = "left",
        })
    end
    return Widgets.group("page" .. number, 0, 0, rows)
end

local function turnTo(self, number)
    self.page = number
    for other = 1, #PAGES do
        self:getChild("page" .. other).visible = other == number
    end
    self:getChild("previous").enabled = number > 1
    self:getChild("next").enabled = number < #PAGES
end

local PAGE_TURNS = {previous = -1, next = 1}

dialogs.how_to_play = Widgets.dialog("HowToPlayDialog", "BUTTON_HOW_TO_PLAY", 1400, 1100, {
    page(1, PAGES[1]),
    page(2, PAGES[2]),
    Widgets.iconButton("previous", "button_left:ui", -290, 430),
    Widgets.iconButton("next", "button_right:ui", 290, 430),
    Widgets.button("close", "BUTTON_OK", "green", 0, 430, 360),
}, {
    onShow = function(self) turnTo(self, 1) end,
    handleCommand = function(self, command)
        if PAGE_TURNS[command] then
            turnTo(self, self.page + PAGE_TURNS[command])
        end
    end,
})

local function cast(y)
    local portraits = {}
    for index, name in ipairs {"student", "granny", "tamsa", "banker", "painter"} do
        portraits[index] = Widgets.image("portrait_" .. name .. ":ui", 220 * (index - 3), y, {scale = 0.66})
    end
    return portraits
end

local credits = {}
for row, role in ipairs {"MADE_BY", "ART", "FONT"} do
    credits[#credits + 1] = Widgets.label("CREDITS_" .. role, 0, 140 * row - 260, 40, {color = Style.teal})
    credits[#credits + 1] = Widgets.label("CREDITS_" .. role .. "_NAME", 0, 140 * row - 206, 50)
end

dialogs.credits = Widgets.dialog("CreditsDialog", "BUTTON_CREDITS", 1300, 1080, joined({
    -- The level shows it at the end of the game.
    Widgets.image("confetti:ui", 0, 40, {name = "background", visible = false}),
}, cast(-310), credits, {Widgets.button("close", "BUTTON_OK", "green", 0, 410, 360)}), {
    onShow = function(self)
        if self.endOfGame then
            self:getChild("header").textId = "CREDITS_THANKS"
        end
    end,
})

dialogs.endgame = Widgets.dialog("EndGameDialog", "ENDGAME_HEADER", 1300, 920, joined({
    Widgets.image("confetti:ui", 0, 20, {scaleY = 0.85}),
}, cast(-220), {
    paragraph("ENDGAME_TEXT", 0, 90, 50, 800),
    Widgets.button("share", "BUTTON_SHARE", "teal", -250, 330, 440),
    Widgets.button("close", "BUTTON_CONTINUE", "green", 250, 330, 440),
}))
