-- The engine's components, in the order in which they start.

local function files(paths)
    local entries = {}
    for index, path in ipairs(paths) do
        entries[index] = {file = "script/" .. path .. ".lua"}
    end
    return entries
end

-- These run again at every level load, in this order, so they only define things.
local scripts = files {
    "texts/Shift",
    "texts/Stories",
    "texts/Menus",
    "texts/Shop",
    "texts/Trophies",
    "texts/Dialogs",
    "texts/Hints",
    "texts/Map",
    "texts/Decoration",
    "texts/Challenges",
    "Tuning",
    "Episodes",
    "Challenges",
    "common/style",
    "Upgrades",
    "Trophies",
    "common/widgets",
    "common/showrooms",
    "common/counters",
    "common/characters",
    "common/floaters",
    "common/stations",
    "Products",
    "common/furniture",
    "common/helpers",
    "common/mouse",
    "common/guests",
    "common/stories",
    "common/coach",
    "common/day",
    "common/cafe",
    "common/house",
    "common/map",
    "Decorations",
    "dialogs/parts",
    "dialogs/Menu",
    "dialogs/Hint",
    "dialogs/Shift",
    "dialogs/Products",
    "dialogs/Map",
    "dialogs/Rooms",
    "dialogs/Settings",
    "dialogs/About",
    "scenes/ShopScene",
    "scenes/TrophyScene",
    "scenes/SplashScene",
    "scenes/GameScene",
    "scenes/MapScene",
    "scenes/MetagameScene",
}

return {
    {name = "Application", gameId = "Morsella", gameVersion = "1.0"},
    {name = "CheckInstance"},
    {name = "Log", priority = "info", output = "file"},
    {name = "Random"},
    {name = "ArchiveManager"},
    {name = "SettingsManager"},
    {name = "GameTree"},
    {name = "AnimTree"},
    {name = "Lua", files = scripts},
    -- The screen is always 1536 units high, and from 2048 to 2731 wide.
    {name = "GameWindow", width = 1024, height = 768, unitWidth = 0, unitHeight = 1536},
    {name = "Renderer"},
    {name = "SoundManager"},
    {name = "ParticleManager"},
    {name = "ResourceManager", compiledFile = "resources.lua"},
    {name = "RunScripts"},
    {name = "InputHandler"},
    {name = "SceneManager"},
    {name = "PlayerManager"},
    {name = "TaskManager", maxFps = 60},
}
