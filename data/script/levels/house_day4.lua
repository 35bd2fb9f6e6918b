-- The harbour festival: everybody at once.

local arrive, wake, cry = Guests.arrive, House.wake, House.cry

levelDesc = Day.describe(House.room(2, House.menu(), true), {
    values = {moodDropTime = 8500},
    objects = {Helpers.cleaner(890, 900), Helpers.entertainer(1690, 780), Mouse.describe(290, 690)},
    -- Winning it ends the game.
    createPostShiftAnimation = function(self)
        if self.score < self.star1Score then
            return Day.hooks.createPostShiftAnimation(self)
        end
        self:endStory(true, false)
        Story.playThen("postShift", function() self:handleTrigger("endgame", {}) end)
    end,
    triggers = {
        arrive(2500, {"banker", "gardener"}),
        wake(3000, 1, {size = 2}),
        wake(4000, 2),
        arrive(5000, {"student", "student"}, {steps = 2}),
        cry(6000),
        arrive(6000, {"banker"}, {place = "counter", size = 2}),
        wake(9000, 2, {size = 2}),
        arrive(4000, {"gardener", "student"}),
        arrive(5000, {"student"}, {place = "counter"}),
        cry(6000),
        wake(6000, 1, {steps = 2}),
        arrive(5000, {"banker", "banker"}),
        arrive(5000, {"gardener"}, {place = "counter", size = 2}),
        arrive(5000, {"student", "gardener"}),
    },
})
