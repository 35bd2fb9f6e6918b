-- The words of the menus and dialogs.

table.copy_into(texts, {
    BUTTON_OK = "OK",
    BUTTON_YES = "Yes",
    BUTTON_NO = "No",

    MENU_HEADER = "Menu",
    BUTTON_RESUME = "Resume",
    BUTTON_TRY_AGAIN = "Start the day again",
    BUTTON_PLAYERS = "Players",
    BUTTON_SETTINGS = "Settings",
    BUTTON_HOW_TO_PLAY = "How to play",
    BUTTON_CREDITS = "Credits",
    BUTTON_QUIT = "Quit",

    QUIT_HEADER = "Closing time?",
    QUESTION_QUIT = "Do you want to quit? The days that you have finished are saved.",
    QUESTION_MAP_HEADER = "Leave for the map?",
    QUESTION_MAP = "What you have earned today will be lost.",
    QUESTION_TRY_AGAIN_HEADER = "Start again?",
    QUESTION_TRY_AGAIN = "What you have earned today will be lost.",
}, 1, true)
