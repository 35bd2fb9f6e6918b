-- The words of the trophy room. "%g" stands for a trophy's goal and "%p" for the progress towards it.

table.copy_into(texts, {
    BUTTON_CANCEL = "Cancel",
    TROPHY_HEADER_DEFAULT = "Trophy room",
    TROPHY_TEXT_DEFAULT = "Click a trophy to see how it is earned.",
    TROPHY_UNLOCK_EXPLANATION_HEADER = "A new trophy!",
    TROPHY_UNLOCK_EXPLANATION = "Click a trophy that you have earned to admire it, write a letter on it and share it.",
    TROPHY_LETTER = "Click here to write a letter.",
    TROPHY_LETTER_HEADER = "Your letter",
    GAMECENTER_CONNECT_FAILED_HEADER_ANDROID = "No connection",
    GAMECENTER_CONNECT_FAILED_ANDROID = "The game services could not be reached.",
}, 1, true)

-- The title, the task, the deed, the message of the popup, and what the counter counts.
for number, words in ipairs {
    {"Open for business", "Finish your first day.", "You finished your first day.",
        "The sign is up, the coffee is hot, and the first guests left smiling."},
    {"New horizons", "Find the way to the guest house.", "You found the way to the guest house.",
        "Word of Tamsa's café has travelled all the way to the sea."},
    {"Heart of the café", "Finish every day in the café.", "You finished every day in the café.",
        "From an empty room to the busiest tables in town.", "days"},
    {"Home from home", "Finish every day in the guest house.", "You finished every day in the guest house.",
        "Breakfast in bed and a quiet nursery: nobody wants to leave.", "days"},
    {"Bags unpacked", "Move into town.", "You moved into town.",
        "A suitcase, a book of recipes and a head full of plans."},
    {"Out and about", "Take your first walk through town.", "You took your first walk through town.",
        "Down the high street, past the bakery, to Aunt Orla's old café."},
    {"Lucky start", "Begin your story.", "You began your story.",
        "A shiny coin on the doorstep: surely a good sign."},
    {"Warm welcome", "Say hello to the town.", "The town gave you a warm welcome.",
        "The neighbours waved from every window: a new café is opening!"},
    {"Up for anything", "Meet the challenge of every day that has one.", "You met every day's challenge.",
        "Whatever the day asked for, Tamsa had an answer.", "challenges"},
    {"Sold out", "Buy everything in every shop.", "You bought everything in every shop.",
        "The shelves are bare, and the shopkeeper is off on holiday.", "upgrades"},
    {"Full menu", "Unlock every dish.", "You unlocked every dish.",
        "Something for every taste, from tea to ice cream.", "dishes"},
    {"Mouse spotter", "Find the mouse on every ordinary day.", "You found the mouse on every day.",
        "It only came for the crumbs, and stayed for the company.", "mice"},
    {"A regular", "Complete %g daily challenges.", "You completed %g daily challenges.",
        "Rain or shine, the door opens on time.", "daily challenges"},
    {"Star service", "Earn three stars on every ordinary day.", "You earned three stars on every day.",
        "Not one cold cup, not one long face.", "days"},
    {"Champion", "Earn three stars on every challenge day.", "You mastered every challenge day.",
        "The harder the day, the brighter Tamsa shines.", "challenge days"},
    {"Home sweet home", "Buy every decoration for Tamsa's room.", "You bought every decoration.",
        "After a long day, there is no place like this one.", "decorations"},
} do
    local key = "TROPHY" .. number .. (number == 13 and "b" or "")
    texts[key .. "_TITLE"], texts[key .. "_DESCRIPTION"], texts[key .. "_DESCRIPTION_ACHIEVED"] = unpack(words, 1, 3)
    texts["TROPHY_MESSAGE" .. number] = words[4]
    texts[key .. "_COUNTER"] = words[5] and "%p of %g " .. words[5]
end
