-- The spilt cocoa, the berry picking and the moments.

table.copy_into(texts, {
    FLOATER_SPILL = "Spotless!",

    BERRIES_HEADER = "Berry picking",
    BERRIES_TUTORIAL = "Market day calls for fresh berries!\nClick the red ones, and leave the green ones to ripen.",
    BERRIES_START = "Start",
    BERRIES_COUNT = "%d of %d in the basket",
    BERRIES_DONE = "The basket is full!",
    FLOATER_BERRIES = "Fresh berries!",

    MOMENT_CLICK_HINT = "Click the camera to keep this moment!",
}, 1, true)
