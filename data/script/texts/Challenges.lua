-- The goals of the challenges, in which "%g" is the goal's number, and what is said about them.

table.copy_into(texts, {
    CHALLENGE_FULL_ORDERS = "Never serve half an order: bring all dishes in one go!",
    CHALLENGE_DELIGHT = "Serve %g orders so fast that the guests have five hearts!",
    CHALLENGE_TIDY = "No table or bed may stay untidy for %g seconds!",
    CHALLENGE_TIDY_FAILED = "What a mess!",
    CHALLENGE_TIRED = "Every step is tiring today. Earn a star all the same!",

    TIRED_HERO = "Phew!",
    COMBO_FAILED = "No combo!",
    FRESH_PRODUCT_EXPIRED = "Stale!",

    CHALLENGE_LEVEL = "Today has a special rule. Master it and earn a star to win diamonds!",
    CHALLENGE_LEVEL_METAGAME = "Master today's special rule and earn a star to win diamonds for your own room!",
    EVENT_LEVEL = "This day has an extra goal. Reach it to win a diamond!",
}, 1, true)
