-- The decoration room.
table.copy_into(texts, {
    DECORATION_BACK = "Map",
    DECORATION_NEW = "New",
    DAY_START_HEADER = "Day %d",
    SHARE_METAGAME = "Look what a cosy place I have made!",

    DECORATION_WELCOME_1 = "My own sitting room, right above the café. So far there isn't much to sit on...",
    DECORATION_WELCOME_2 = "A diamond, under the dust sheet! That will buy a proper sofa. Challenges earn me more.",
    METAGAME_HINT_2_3 = "Click this card to see the sofas that you can choose from.",
    METAGAME_HINT_2_4 = "Try a colour. When you buy a piece, all its colours are yours.",
    METAGAME_HINT_2_5 = "Happy with it? Buy it here.",

    DECORATION_SOFA = "Oh, that's comfortable. I may never get up again!",
    DECORATION_PICTURE = "That wall was waiting for exactly this.",
    DECORATION_LAMP = "Now I can read recipes all night long.",
    DECORATION_RUG = "Warm feet at last!",
    DECORATION_TABLE = "Finally, somewhere to put my own cup down.",
}, 1, true)
