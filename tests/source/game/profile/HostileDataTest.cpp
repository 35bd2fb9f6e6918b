#include "engine/io/players/PlayerManager.h"
#include "engine/script/Configuration.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaState.h"
#include "tests/engine/script/support/SlowData.h"
#include "tests/source/game/profile/ProfileTest.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

using namespace QV;
namespace T = QV::Testing;

namespace
{

// Why a file is refused: it holds something besides the literal tables that the game writes, or texts or keys that
// Lua 5.1 would put into one chain.
constexpr const char* kNotData = "it is not saved data";
constexpr const char* kHashedAlike = "Lua hashes alike";

const std::string kProfile = "{class = 'MorPlayer', _name = 'Ann'";
const std::string kBackup = "playerManager = {players = {{class = 'MorPlayer', _name = 'Kept'}}}";
const std::string kSettings = "musicvolume = 0.5, uniqueDeviceId = 'KEPTDEVICE000001'";

/// The fields of a table constructor, without its braces.
std::string FieldsOf(const std::string& table)
{
    return table.substr(1, table.size() - 2);
}

// Hostile texts where the game reads them, each in front of, around or inside a good table.

std::string PlayersAfter(const std::string& code)
{
    return code + "\nplayerManager = {currentPlayer = 'Ann', players = {" + kProfile + "}}}";
}

std::string PlayersWith(const std::string& fields)
{
    return "playerManager = {currentPlayer = 'Ann', players = {" + kProfile + "}}, " + fields + "}";
}

std::string ProfileWith(const std::string& fields)
{
    return "playerManager = {currentPlayer = 'Ann', players = {" + kProfile + ", " + fields + "}}}";
}

std::string BackupAfter(const std::string& code)
{
    return code + "\n" + kBackup;
}

std::string BackupWith(const std::string& fields)
{
    return "playerManager = {players = {{class = 'MorPlayer', _name = 'Kept'}}, " + fields + "}";
}

std::string SettingsAfter(const std::string& code)
{
    return code + "\nQV.registry = {" + kSettings + "}";
}

std::string SettingsWith(const std::string& fields)
{
    return "QV.registry = {" + kSettings + ", " + fields + "}";
}

/// A hostile file, made when its case runs, and why it is refused.
struct Hostile
{
    std::function<std::string()> make;
    const char* reason;
};

struct Folder
{
    const char* name;
    std::optional<Hostile> players = {};
    std::optional<Hostile> backup = {};
    std::optional<Hostile> settings = {};
};

void PrintTo(const Folder& folder, std::ostream* stream)
{
    *stream << folder.name;
}

/// The lines of the log that hold every part.
int CountLines(const std::string& log, std::initializer_list<std::string_view> parts)
{
    std::istringstream lines(log);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
    {
        count += std::ranges::all_of(parts, [&](std::string_view part) { return line.find(part) != line.npos; });
    }
    return count;
}

int CountOccurrences(const std::string& text, std::string_view part)
{
    int count = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

/// Each folder holds the good files that an ordinary start leaves (players.dtt with the current profile Ann,
/// players_backup.dtt with Kept, registry.lua with a music volume of 0.5 and a device id) but for the hostile ones.
/// A hostile file is refused whenever the start reads it, with one line of the log that names it and says why, and
/// kept aside; the backup, or the defaults, take its place, and nothing of it is used or saved. The files that the
/// start writes are read at the next start without a word.
class HostileDataTest : public ProfileTest, public testing::WithParamInterface<Folder>
{
protected:
    HostileDataTest() { AddScript("episodeLevels = {{room = 'room1', shifts = {{{'day.lua'}}, {{'day.lua'}}}}}"); }

    /// As the game's start reads and writes the saved files: the settings first, then the profiles, then the saves
    /// that follow a change of the settings and the shutdown, each of which reads the settings file again.
    struct GameStart
    {
        explicit GameStart(const T::TempFolder& folder) : settings(WithoutSettings(), folder.Path())
        {
            settings.Load();
            players.emplace(folder);
        }

        static LuaState* WithoutSettings()
        {
            GetServices().luaState->GetEngineTable()["registry"] = nullptr;
            return GetServices().luaState;
        }

        PlayerManager& Manager() { return players->manager; }

        void PlayAndQuit()
        {
            StartNewProfile("Bo");
            Profile().AddMoney(MorPlayer::Coins, 10);
            settings.SetSoundVolume(0.75f);
            settings.Save();
            Quit();
        }

        /// As the game quits: the profiles are saved, then the settings, with the mark of a run that ended well.
        void Quit()
        {
            EXPECT_TRUE(Manager().Save());
            settings.SetShutdownCorrect(true);
            settings.Save();
        }

        GameSettings settings;
        std::optional<LoadedPlayers> players;
    };

    void WriteFolder(const Folder& hostile)
    {
        contents = {
            {"players.dtt", hostile.players ? hostile.players->make() : PlayersWith("gameVersion = '1.0'")},
            {"players_backup.dtt", hostile.backup ? hostile.backup->make() : kBackup},
            {"registry.lua", hostile.settings ? hostile.settings->make() : SettingsWith("usehints = false")},
        };
        for (const auto& [name, content] : contents)
        {
            folder.Write(name, content);
        }
    }

    const std::string& ContentOf(std::string_view name) const
    {
        return std::ranges::find(contents, name, &std::pair<std::string, std::string>::first)->second;
    }

    /// Whether the bytes are still in the folder, in any file.
    bool IsKept(const std::string& content) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        {
            if (entry.is_regular_file() && folder.Read(entry.path().filename().string()) == content)
            {
                return true;
            }
        }
        return false;
    }

    const T::TempFolder folder;
    std::vector<std::pair<std::string, std::string>> contents;
};

TEST_P(HostileDataTest, IsRefusedOnceKeptAsideAndReplaced)
{
    const Folder& hostile = GetParam();
    const bool noProfiles = hostile.players && hostile.backup;
    Start();
    GetServices().luaState->SetSavedDataReadBound(T::kUnhurriedReadBoundMs);
    WriteFolder(hostile);
    game.Log().Clear();
    {
        GameStart start(folder);
        PlayerManager& manager = start.Manager();
        if (!hostile.players)
        {
            EXPECT_EQ(manager.GetCurrentPlayer()->GetName(), "Ann");
        }
        EXPECT_EQ(manager.GetPlayers().size(), noProfiles ? 0u : 1u);
        EXPECT_EQ(manager.FindPlayerFile("Kept") != nullptr, hostile.players && !hostile.backup);
        EXPECT_EQ(start.settings.GetMusicVolume(), hostile.settings ? 1.0f : 0.5f);
        EXPECT_EQ(GetUniqueDeviceId() == "KEPTDEVICE000001", !hostile.settings);
        start.PlayAndQuit();

        const std::string errors = game.Log().Errors();
        const std::pair<const char*, const std::optional<Hostile>&> files[] = {
            {"players.dtt'", hostile.players},
            {"players_backup.dtt'", hostile.backup},
            {"registry.lua'", hostile.settings},
        };
        int refusals = 0;
        for (const auto& [name, file] : files)
        {
            if (file)
            {
                ++refusals;
                EXPECT_EQ(CountLines(errors, {"Couldn't read the saved data in", name, file->reason}), 1)
                    << name << "\n"
                    << errors;
            }
        }
        EXPECT_EQ(CountOccurrences(errors, kNotData) + CountOccurrences(errors, kHashedAlike), refusals) << errors;
        EXPECT_EQ(CountOccurrences(errors, LuaState::kReadTooSlow), 0) << errors;
    }

    // Kept aside once, and nothing that it held saved again.
    if (hostile.players)
    {
        EXPECT_TRUE(folder.Read("players_damaged_1.dtt") == ContentOf("players.dtt"));
        EXPECT_FALSE(folder.Exists("players_damaged_2.dtt"));
    }
    if (hostile.backup)
    {
        EXPECT_TRUE(IsKept(ContentOf("players_backup.dtt")));
    }
    if (hostile.settings)
    {
        EXPECT_TRUE(folder.Read("registry_damaged_1.lua") == ContentOf("registry.lua"));
        EXPECT_FALSE(folder.Exists("registry_damaged_2.lua"));
    }
    EXPECT_LT(folder.Read("players.dtt").size(), 20'000u);
    EXPECT_LT(folder.Read("registry.lua").size(), 2'000u);

    // The next start reads what this one wrote.
    Start();
    game.Log().Clear();
    {
        GameStart again(folder);
        EXPECT_EQ(game.Log().Errors(), "");
        EXPECT_TRUE(again.Manager().FindPlayerFile("Bo"));
        EXPECT_EQ(again.Manager().FindPlayerFile("Kept") != nullptr, hostile.players && !hostile.backup);
        EXPECT_EQ(again.settings.GetSoundVolume(), 0.75f);
        EXPECT_EQ(again.settings.GetMusicVolume(), hostile.settings ? 1.0f : 0.5f);
    }
    EXPECT_FALSE(folder.Exists("players_damaged_2.dtt"));
    EXPECT_FALSE(folder.Exists("registry_damaged_2.lua"));
    EXPECT_EQ(game.TakeScriptError(), "");
}

Hostile Refused(std::function<std::string()> make, const char* reason)
{
    return {std::move(make), reason};
}

/// Fields with 3,560 texts that Lua hashes alike, and with 100,000 values that repeat the first of them.
std::string RepeatsOfOneOf3560TextsHashedAlike(bool hashedApart = false)
{
    return "texts = " + (hashedApart ? T::TextsHashedApart(3560) : T::TextsHashedAlike(3560)) +
           ", again = " + T::RepeatsOfTheFirstText(100'000, hashedApart);
}

const Folder kFolders[] = {
    // The good files alone, as the others hold them beside the hostile ones.
    {.name = "NothingHostile"},
    // Statements in front of a good table, which grow a table of number keys into one chain inside one instruction.
    {.name = "PlayersGrowNumberKeysIntoOneChainAt2To18",
     .players = Refused([] { return PlayersAfter(T::RehashingNumberKeys(18)); }, kNotData)},
    {.name = "PlayersGrowNumberKeysIntoOneChainAt2To19",
     .players = Refused([] { return PlayersAfter(T::RehashingNumberKeys(19)); }, kNotData)},
    {.name = "PlayersGrowNumberKeysIntoOneChainAt2To20",
     .players = Refused([] { return PlayersAfter(T::RehashingNumberKeys(20)); }, kNotData)},
    {.name = "SettingsGrowNumberKeysIntoOneChainAt2To19",
     .settings = Refused([] { return SettingsAfter(T::RehashingNumberKeys(19)); }, kNotData)},
    // The same keys as data, in a table that Lua sizes for them.
    {.name = "PlayersHoldNumberKeysOfOneChain",
     .players = Refused([] { return PlayersWith("keys = " + T::RehashingNumberKeysAsData(18)); }, kHashedAlike)},
    {.name = "SettingsHoldNumberKeysOfOneChain",
     .settings = Refused([] { return SettingsWith("keys = " + T::RehashingNumberKeysAsData(19)); }, kHashedAlike)},
    {.name = "ProfileHoldsNumberKeysOfOneChainAtTheSizeOf1024",
     .players =
         Refused([] { return ProfileWith("properties = " + T::KeysCollidingAtConstructorSize(1024)); }, kHashedAlike)},
    {.name = "ProfileHoldsNumberKeysOfOneChainAtTheSizeOf1025",
     .players =
         Refused([] { return ProfileWith("properties = " + T::KeysCollidingAtConstructorSize(1025)); }, kHashedAlike)},
    {.name = "PlayersHoldNumberKeysOfOneChainAtTheSizeOf3000",
     .players = Refused([] { return PlayersWith("keys = " + T::KeysCollidingAtConstructorSize(3000)); }, kHashedAlike)},
    // Texts that Lua hashes alike: more than the compiler's constants fill in one block, and fewer that are slow at
    // every read.
    {.name = "Players80000TextsHashedAlike",
     .players = Refused([] { return PlayersWith("texts = " + T::TextsHashedAlike(80'000)); }, kHashedAlike)},
    {.name = "Players150000TextsHashedAlike",
     .players = Refused([] { return PlayersWith("texts = " + T::TextsHashedAlike(150'000)); }, kHashedAlike)},
    {.name = "Settings20000KeysHashedAlike",
     .settings = Refused([] { return SettingsWith(FieldsOf(T::KeysHashedAlike(20'000))); }, kHashedAlike)},
    {.name = "Settings70000KeysHashedAlike",
     .settings = Refused([] { return SettingsWith("more = " + T::KeysHashedAlike(70'000)); }, kHashedAlike)},
    {.name = "ProfileShownEffects25000TextsHashedAlike",
     .players = Refused([] { return ProfileWith("hsuas = " + T::TextsHashedAlike(25'000)); }, kHashedAlike)},
    {.name = "ProfileProperties20000KeysHashedAlike",
     .players = Refused([] { return ProfileWith("properties = " + T::KeysHashedAlike(20'000)); }, kHashedAlike)},
    // Few enough texts hashed alike for their number, one of which is made again and again, each time searching them
    // all.
    {.name = "SettingsRepeatOneOf3560TextsHashedAlike",
     .settings = Refused([] { return SettingsWith(RepeatsOfOneOf3560TextsHashedAlike()); }, kHashedAlike)},
    {.name = "ProfileRepeatsOneOf3560TextsHashedAlike",
     .players = Refused([] { return ProfileWith(RepeatsOfOneOf3560TextsHashedAlike()); }, kHashedAlike)},
    {.name = "ProfileSetsOneOf200KeysHashedAlikeAgain",
     .players = Refused([] { return ProfileWith("properties = " + T::KeysSetAgain(200, 20'000)); }, kHashedAlike)},
    // Saving and copying ask for the name of the type of each key and value, which searches the chain of that string.
    {.name = "SettingsHold3560TextsInTheChainOfTheNameOfATextsType",
     .settings = Refused(
         [] {
             return SettingsWith("texts = " + T::TextsHashedLike("string", 3560) +
                                 ", again = " + T::RepeatsOfTheFirstText(100'000, true));
         },
         kHashedAlike)},
    // Comparisons of a string of 100 MiB, each of which takes most of a second.
    {.name = "PlayersCompareALongString",
     .players = Refused([] { return PlayersAfter(T::EndlessComparisonsOfDoubledString()); }, kNotData)},
    {.name = "SettingsCompareALongString",
     .settings = Refused([] { return SettingsAfter(T::EndlessComparisonsOfDoubledString()); }, kNotData)},
    // All three files at once.
    {.name = "AllThreeFilesSlowInEachWay",
     .players = Refused([] { return PlayersAfter(T::RehashingNumberKeys(19)); }, kNotData),
     .backup = Refused([] { return BackupWith("texts = " + T::TextsHashedAlike(80'000)); }, kHashedAlike),
     .settings = Refused([] { return SettingsWith(FieldsOf(T::KeysHashedAlike(20'000))); }, kHashedAlike)},
    {.name = "AllThreeFilesSlowInOtherWays",
     .players = Refused([] { return PlayersWith("keys = " + T::RehashingNumberKeysAsData(18)); }, kHashedAlike),
     .backup = Refused([] { return BackupAfter(T::EndlessComparisonsOfDoubledString()); }, kNotData),
     .settings = Refused([] { return SettingsAfter(T::RehashingNumberKeys(18)); }, kNotData)},
    // Code that is quick to run is refused as well: the files hold data.
    {.name = "AllThreeFilesQuickCode",
     .players = Refused([] { return PlayersAfter("local unused = 1"); }, kNotData),
     .backup = Refused([] { return BackupAfter("QV.x = 1"); }, kNotData),
     .settings = Refused([] { return SettingsAfter("QV.registry = {}"); }, kNotData)},
};

// The same layouts with texts that hash apart are good files, read and kept as they are.
TEST_F(HostileDataTest, RepeatsOfTextsHashedApartAreRead)
{
    Start();
    GetServices().luaState->SetSavedDataReadBound(T::kUnhurriedReadBoundMs);
    const std::string repeats = RepeatsOfOneOf3560TextsHashedAlike(true);
    WriteFolder({.name = "RepeatsOfTextsHashedApart",
                 .players = Hostile{[&] { return ProfileWith(repeats); }, nullptr},
                 .settings = Hostile{[&] { return SettingsWith(repeats); }, nullptr}});
    game.Log().Clear();
    GameStart start(folder);
    EXPECT_EQ(start.Manager().GetCurrentPlayer()->GetName(), "Ann");
    EXPECT_EQ(start.settings.GetMusicVolume(), 0.5f);
    const LuaVar settings = start.settings.GetTable();
    EXPECT_EQ(settings["again"][100'000].ToString(), settings["texts"][1].ToString());
    EXPECT_EQ(game.Log().Errors(), "");
    EXPECT_FALSE(folder.Exists("players_damaged_1.dtt") || folder.Exists("registry_damaged_1.lua"));
}

/// The table that the game saves in the players file of `count` profiles played alike, each under a name of its own.
LuaVar GameMadePlayersTable(int count)
{
    const T::TempFolder made;
    {
        const LoadedPlayers players(made);
        StartNewProfile("Ann");
        for (int shift = 1; shift <= 2; ++shift)
        {
            ShiftStatistics& record = GetCurrentMorPlayer()->GetShiftStatistics(1, shift);
            ++record.timesFinished;
            record.RaiseCompletionLevel(3);
            GetCurrentMorPlayer()->CompleteShift(1, shift);
        }
        GetCurrentMorPlayer()->AddMoney(MorPlayer::Coins, 250);
        GetCurrentMorPlayer()->BuyUpgrade("oven");
        GetCurrentMorPlayer()->AddProductCount(1, "tea", 3);
        GetCurrentMorPlayer()->SetNeverShowHint("mouse");
        SavePlayers();
    }
    LuaState* lua = GetServices().luaState;
    const LuaVar saved = lua->LoadDataFile(made.Path("players.dtt"), "playerManager");
    const LuaVar players = saved["players"];
    const LuaVar played = players[1];
    for (int number = 2; number <= count; ++number)
    {
        const LuaVar profile = played.Copy();
        profile["_name"] = "Player " + std::to_string(number);
        players[number] = profile;
    }
    return saved;
}

/// The players file that the game writes of `count` profiles played alike, each under a name of its own.
std::string GameMadeProfiles(int count)
{
    const T::TempFolder made;
    EXPECT_TRUE(GameMadePlayersTable(count).Serialize("playerManager", made.Path("players.dtt"), true).IsString());
    return made.Read("players.dtt");
}

// Each file is judged by what it holds itself, whatever the others hold. Settings whose texts fill the chain of
// "false" in Lua's table of strings, which every save of the profiles makes again, are refused and kept aside once, and
// the profiles beside them are read, played and saved, however many; the same texts in a profile set the players file
// aside for the backup, and the settings, which make "false" again and again, save.
TEST_F(HostileDataTest, TheFileThatFillsAChainIsTheOneSetAside)
{
    Start();
    GetServices().luaState->SetSavedDataReadBound(T::kUnhurriedReadBoundMs);
    const std::string fiveProfiles = GameMadeProfiles(5);
    const std::string manyProfiles = GameMadeProfiles(1570);
    const auto alikeWithFalse = [](int count) { return "texts = " + T::ShortTextsHashedLike("false", count); };
    std::string falses = "flags = {";
    for (int number = 0; number < 20'000; ++number)
    {
        falses += "false,";
    }
    falses += "}";
    const struct
    {
        const char* what;
        std::string players;
        std::string settings;
        std::size_t profiles;
        bool areSettingsRefused;
    } cases[] = {
        {"600 texts in the settings", fiveProfiles, SettingsWith(alikeWithFalse(600)), 5, true},
        {"300 texts in the settings", manyProfiles, SettingsWith(alikeWithFalse(300)), 1570, true},
        {"600 texts in a profile", ProfileWith(alikeWithFalse(600)), SettingsWith(falses), 1, false},
    };
    for (const auto& [what, players, settings, profiles, areSettingsRefused] : cases)
    {
        SCOPED_TRACE(what);
        const T::TempFolder saved;
        saved.Write("players.dtt", players);
        saved.Write("players_backup.dtt", kBackup);
        saved.Write("registry.lua", settings);
        const char* const refused = areSettingsRefused ? "registry.lua'" : "players.dtt'";
        Start();
        GetServices().luaState->SetSavedDataReadBound(T::kUnhurriedReadBoundMs);
        game.Log().Clear();
        {
            GameStart start(saved);
            EXPECT_EQ(start.Manager().GetPlayers().size(), profiles);
            EXPECT_EQ(start.Manager().FindPlayerFile("Kept") != nullptr, !areSettingsRefused);
            EXPECT_EQ(start.settings.GetMusicVolume(), areSettingsRefused ? 1.0f : 0.5f);
            start.PlayAndQuit();
            Win(1, 1);
            EXPECT_TRUE(start.Manager().Save());
            const std::string errors = game.Log().Errors();
            EXPECT_EQ(CountLines(errors, {"Couldn't read the saved data in", refused, kHashedAlike}), 1) << errors;
            EXPECT_EQ(CountOccurrences(errors, kHashedAlike), 1) << errors;
            EXPECT_EQ(CountOccurrences(errors, "Couldn't save"), 0) << errors;
        }
        const std::string aside = areSettingsRefused ? "registry_damaged_1.lua" : "players_damaged_1.dtt";
        EXPECT_TRUE(saved.Read(aside) == (areSettingsRefused ? settings : players));
        EXPECT_FALSE(saved.Exists("registry_damaged_2.lua") || saved.Exists("players_damaged_2.dtt"));
        EXPECT_FALSE(saved.Exists(areSettingsRefused ? "players_damaged_1.dtt" : "registry_damaged_1.lua"));

        // The next start reads what this one wrote, with the new profile and its day.
        Start();
        game.Log().Clear();
        GameStart again(saved);
        EXPECT_EQ(game.Log().Errors(), "");
        EXPECT_EQ(again.Manager().GetPlayers().size(), (areSettingsRefused ? profiles : 1) + 1);
        ASSERT_TRUE(again.Manager().FindPlayerFile("Bo"));
        again.Manager().SelectPlayer("Bo");
        EXPECT_TRUE(Profile().IsShiftCompleted(1, 1));
        EXPECT_EQ(Profile().GetMoney(), 10);
        EXPECT_EQ(again.settings.GetSoundVolume(), 0.75f);
        EXPECT_EQ(again.settings.GetTable()["flags"].Length(), areSettingsRefused ? 0 : 20'000);
    }
}

/// A table constructor of `count` texts of ten random letters, the same ones for each seed.
std::string RandomShortTexts(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string list = "{";
    for (int number = 0; number < count; ++number)
    {
        std::string text(10, ' ');
        for (char& character : text)
        {
            character = static_cast<char>(letter(random));
        }
        list += "'" + text + "',";
    }
    return list + "}";
}

/// Where the lists are put in the players file.
enum class ListsIn
{
    FirstAndLastProfile,
    EntryOfNoProfileAndLastProfile,
};

/// The players file of five profiles that the game made, the second of them current, with the bought effects shown
/// (table constructors of texts) of the first profile, or of an entry in front of them that names no profile class,
/// and of the last. The game could not save every such list: the file is written as saving writes it, and the lists
/// are put in afterwards.
std::string FiveProfilesWith(const std::string& firstList, const std::string& lastList, ListsIn where)
{
    const std::string firstMark = "first list";
    const std::string lastMark = "last list";
    const LuaVar saved = GameMadePlayersTable(5);
    saved["currentPlayer"] = "Player 2";
    const LuaVar players = saved["players"];
    players[5]["hsuas"] = lastMark;
    if (where == ListsIn::EntryOfNoProfileAndLastProfile)
    {
        for (int number = 5; number >= 1; --number)
        {
            players[number + 1] = players[number];
        }
        const LuaVar noProfile = players[1].AssignNewTable();
        noProfile["_name"] = "Old";
        noProfile["hsuas"] = firstMark;
    }
    else
    {
        players[1]["hsuas"] = firstMark;
    }
    std::string text(GetServices().luaState->ComposeSavedText(saved, "playerManager").ToStringView());
    // Saving writes each of them as a quoted text.
    for (const auto& [mark, list] : {std::pair{firstMark, &firstList}, std::pair{lastMark, &lastList}})
    {
        const std::string quoted = '"' + mark + '"';
        const std::size_t at = text.find(quoted);
        EXPECT_NE(at, text.npos) << mark;
        text.replace(at, quoted.size(), *list);
    }
    return text;
}

// A players file is judged once, at its start, by what would be saved of any part of it: the saves that follow keep
// whatever the start took, whatever the player then takes out of it. The many texts of one profile, or of an entry
// that gives no profile, do not hide others that Lua hashes alike once they are gone: such a file is set aside at the
// start for the backup, and one with as many texts that Lua hashes apart is read whole. Either way, the profile that
// the player deletes stays deleted, and the one that the player makes is there at the next start, with the volume.
TEST_F(HostileDataTest, WhatAStartTakesOfThePlayersFileStaysSaved)
{
    Start();
    GetServices().luaState->SetSavedDataReadBound(T::kUnhurriedReadBoundMs);
    const std::string many = RandomShortTexts(100'000, 1);
    const std::string alike = T::ShortTextsHashedAlikeBelowBit16(300);
    const struct
    {
        const char* what;
        std::string players;
        bool isRefused;
    } cases[] = {
        {"texts alike in the last profile, behind many in the first",
         FiveProfilesWith(many, alike, ListsIn::FirstAndLastProfile), true},
        {"texts alike in the last profile, behind many in an entry of no profile",
         FiveProfilesWith(many, alike, ListsIn::EntryOfNoProfileAndLastProfile), true},
        {"random texts in the last profile, behind many in the first",
         FiveProfilesWith(many, RandomShortTexts(300, 2), ListsIn::FirstAndLastProfile), false},
    };
    for (const auto& [what, players, isRefused] : cases)
    {
        SCOPED_TRACE(what);
        const T::TempFolder saved;
        saved.Write("players.dtt", players);
        saved.Write("players_backup.dtt", kBackup);
        saved.Write("registry.lua", SettingsWith("usehints = false"));
        Start();
        GetServices().luaState->SetSavedDataReadBound(T::kUnhurriedReadBoundMs);
        game.Log().Clear();
        {
            GameStart start(saved);
            PlayerManager& manager = start.Manager();
            EXPECT_EQ(manager.GetPlayers().size(), isRefused ? 1u : 5u);
            EXPECT_EQ(manager.FindPlayerFile("Kept") != nullptr, isRefused);
            // As the players dialog does: it deletes a profile other than the current one, and makes a new one.
            if (manager.HasPlayer("Ann"))
            {
                manager.DeletePlayer("Ann");
            }
            StartNewProfile("Nova");
            start.settings.SetMusicVolume(0.25f);
            start.settings.Save();
            start.Quit();

            const std::string errors = game.Log().Errors();
            EXPECT_EQ(CountLines(errors, {"Couldn't read the saved data in", "players.dtt'", kHashedAlike}),
                      isRefused ? 1 : 0)
                << errors;
            EXPECT_EQ(CountOccurrences(errors, kHashedAlike), isRefused ? 1 : 0) << errors;
            EXPECT_EQ(CountOccurrences(errors, "cannot be kept"), 0) << errors;
            EXPECT_EQ(CountOccurrences(errors, "Couldn't save"), 0) << errors;
        }
        EXPECT_EQ(saved.Exists("players_damaged_1.dtt"), isRefused);
        EXPECT_TRUE(!isRefused || saved.Read("players_damaged_1.dtt") == players);
        EXPECT_FALSE(saved.Exists("players_damaged_2.dtt"));

        Start();
        game.Log().Clear();
        GameStart again(saved);
        EXPECT_EQ(game.Log().Errors(), "");
        EXPECT_EQ(again.Manager().GetPlayers().size(), isRefused ? 2u : 5u);
        EXPECT_TRUE(again.Manager().FindPlayerFile("Nova"));
        EXPECT_FALSE(again.Manager().FindPlayerFile("Ann"));
        EXPECT_EQ(again.settings.GetMusicVolume(), 0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileDataTest, testing::ValuesIn(kFolders),
                         [](const testing::TestParamInfo<Folder>& info) { return std::string(info.param.name); });

} // namespace
