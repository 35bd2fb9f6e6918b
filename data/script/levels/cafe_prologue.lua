-- How Tamsa found the café: a story without a shift.

levelDesc = Day.describe(Cafe.room(2, {}), {
    isGamePlayLevel = false,
    autoStartShift = false,
    heroStart = {1530, 520},
    onProductsInitialized = function(self)
        Story.playThen("prologue", function() self:onShiftFinishEnd() end)
    end,
})
