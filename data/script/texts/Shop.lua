-- The words of the shop.

table.copy_into(texts, {
    BUTTON_BACK = "Back",
    SHOP_INTRODUCTION1 = "Welcome to the shop! The coins that you earn buy things that make every day easier.",
    SHOP_INTRODUCTION2 = "You can afford these shoes. Click them for a closer look!",
}, 1, true)

for group, words in pairs {
    cafeTray = {"Roomy tray", "Tamsa carries one more dish at a time in the café."},
    cafeCushions = {"Soft cushions", "The café's guests wait a quarter longer before their mood drops."},
    cafeTipJar = {"Tip jar", "Happy guests of the café leave a bigger tip."},
    cafeMachine = {"Turbo brewer", "Every dish and drink in the café is ready much sooner."},
    cafeSponge = {"Super sponge", "The café's tables are clean in half the time."},
    cafeShoes = {"Running shoes", "Tamsa walks a fifth faster in the café."},
    houseTray = {"Silver tray", "Tamsa carries one more dish at a time in the guest house."},
    houseRadio = {"Cosy radio", "With music in the house, everyone waits a quarter longer."},
    houseFlowers = {"Fresh flowers", "Happy guests of the house leave a bigger tip."},
    houseKettle = {"Quick kettle", "Every dish and drink in the guest house is ready much sooner."},
    houseDuster = {"Feather duster", "Beds and tables are tidy in half the time."},
    houseSlippers = {"Swift slippers", "Tamsa walks a fifth faster in the guest house."},
} do
    texts["UPGRADE_" .. group], texts["UPGRADE_" .. group .. "_DESC"] = unpack(words)
end
