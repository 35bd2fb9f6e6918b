-- The hints that the program raises in a level. A hint's id is the id of its text.

table.copy_into(texts, {
    TrayFull = "Your tray is full. Serve something, or click a dish on it to throw that away.",
    MeltingProducts = "This melts! Serve it quickly.",
    DirtyTables = "These guests are waiting for a table. Clean each table as soon as its guests have gone.",
    MOUSE_TIP = "A mouse! Click it before it hides again.",
    HELP_TEXT_11 = "Spend your coins in the shop: upgrades make your work easier.",
    STATION_BATH_TIP = "These guests would like a bath. Click them when they ask for it.",
    EntertainerTutorial = "Click the entertainer and then a table to cheer its guests up.",
    STATION_CATALOG_TIP = "These guests want to see the menu before they order. Click them to bring it.",
    STATION_DROPPER_KID_TIP = "This guest keeps dropping things. Click them to pick them up.",
    STATION_HOSPITAL_BED_TIP = "Breakfast is over. Click the bed to tidy it, and the guest will pay.",

    FIRST_PRODUCT_UNLOCK1 = "You have served so many dishes that you have unlocked a new one!",
    FIRST_PRODUCT_UNLOCK2 = "New dishes earn a tip every time that you serve them.",
    FIRST_PRODUCT_UNLOCK3 = "To put it on the menu, close this and click a sparkling place on the worktop.",
    PRODUCT_CHOOSER_TIP = "Click the dish that you want to serve here today.",
}, 1, true)
