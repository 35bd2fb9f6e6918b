#include "engine/core/Scrambler.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaState.h"
#include "tests/engine/platform/support/Damage.h"
#include "tests/engine/script/support/SlowData.h"
#include "tests/source/game/profile/ProfileTest.h"

using namespace QV;

namespace
{

std::string Scramble(std::string bytes)
{
    ScrambleBuffer(bytes.data(), 0, std::ssize(bytes));
    return bytes;
}

class DamagedPlayersTest : public ProfileTest
{
protected:
    DamagedPlayersTest() { AddScript("episodeLevels = {{room = 'room1', shifts = {{{'day.lua'}}, {{'day.lua'}}}}}"); }

    /// With time for the files of megabytes that some of these tests read.
    void Start()
    {
        ProfileTest::Start();
        GetServices().luaState->SetSavedDataReadBound(Testing::kUnhurriedReadBoundMs);
    }

    /// The text of a players file with something in most of its lists.
    std::string MakeSample()
    {
        const LoadedPlayers players(folder);
        StartNewProfile("Ann");
        Win(1, 1);
        Profile().AddMoney(MorPlayer::Coins, 250);
        Profile().BuyUpgrade("oven");
        Profile().AddProductCount(1, "tea", 3);
        Profile().SetNeverShowHint("mouse");
        Profile().giftsBought = {{{"hat", "red"}}};
        GetServices().playerManager->GetSurpriseBoxState().SetState(1, 1, "spent");
        SavePlayers();
        return Scramble(folder.Read("players.dtt"));
    }

    const Testing::TempFolder folder;
};

TEST_F(DamagedPlayersTest, AProfileCanBePlayedOnOrTheFileIsKeptAside)
{
    Start();
    Testing::ReadDamagedCopies({MakeSample()}, Testing::FileKind::LuaData, [&](const std::string& text) {
        game.Log().Clear();
        std::filesystem::remove(folder.Path("players_damaged_1.dtt"));
        folder.Write("players.dtt", Scramble(text));

        const LoadedPlayers players(folder);
        if (!GetCurrentMorPlayer())
        {
            EXPECT_TRUE(folder.Read("players_damaged_1.dtt") == Scramble(text) ||
                        folder.Read("players.dtt") == Scramble(text));
            return false;
        }

        Profile().AddMoney(MorPlayer::Coins, 10);
        Profile().AddProductCount(1, "tea", 1);
        Profile().CompleteShift(1, 2);
        Profile().AdvanceToNextLevel();
        EXPECT_THAT(game.Log().Errors(), testing::Not(testing::HasSubstr("could not be saved")));
        EXPECT_EQ(game.TakeScriptError(), "");
        return true;
    });
}

std::string ShortProfiles(int count)
{
    std::string entries;
    for (int number = 0; number < count; ++number)
    {
        entries += "{class='MorPlayer',_name='P" + std::to_string(number) + "'},";
    }
    return "playerManager={currentPlayer='P0',players={" + entries + "}}";
}

// Minimal profiles cost little to describe and much to save, and so does a long name that the save writes three times.
// A file that could not be saved again would lose all that is played from then on: it is kept aside as a damaged one.
TEST_F(DamagedPlayersTest, ProfilesThatCouldNotBeSavedAgainAreKeptAside)
{
    Start();
    const std::string files[] = {
        // Here a short profile saves to about 2,080 bytes: these are saved just under the most that a file may hold, so
        // that the next profile could not be saved.
        ShortProfiles(8'000),
        ShortProfiles(10'000),
        ShortProfiles(100'000),
        "playerManager={players={{class='MorPlayer',_name='" + std::string(15 << 20, 'N') + "'}}}",
    };
    for (const std::string& file : files)
    {
        for (const bool hasBackup : {false, true})
        {
            const std::string excerpt = file.substr(0, 60);
            std::filesystem::remove(folder.Path("players_damaged_1.dtt"));
            std::filesystem::remove(folder.Path("players_backup.dtt"));
            if (hasBackup)
            {
                folder.Write("players_backup.dtt", "playerManager={players={{class='MorPlayer',_name='Kept'}}}");
            }
            folder.Write("players.dtt", file);
            game.Log().Clear();
            {
                LoadedPlayers players(folder);
                EXPECT_EQ(players.manager.GetPlayers().size(), hasBackup ? 1u : 0u) << excerpt;
                EXPECT_EQ(std::ranges::count(game.Log().Errors(), '\n'), 1) << excerpt << game.Log().Errors();
                EXPECT_THAT(game.Log().Errors(), testing::HasSubstr("players.dtt' is damaged: its profiles"))
                    << excerpt;
                EXPECT_TRUE(folder.Read("players_damaged_1.dtt") == file) << excerpt;

                StartNewProfile("Ann");
                Profile().AddMoney(MorPlayer::Coins, 10);
                EXPECT_TRUE(players.manager.Save()) << excerpt;
            }
            game.Log().Clear();
            const LoadedPlayers again(folder);
            EXPECT_TRUE(again.manager.FindPlayerFile("Ann")) << excerpt;
            EXPECT_EQ(again.manager.GetPlayers().size(), hasBackup ? 2u : 1u) << excerpt;
            EXPECT_EQ(game.Log().Errors(), "") << excerpt;
        }
    }
}

// What a profile does not save, or saves shorter than it reads, does not count against its file.
TEST_F(DamagedPlayersTest, ProfilesThatCanBeSavedAgainAreTakenWhateverTheirEntriesHold)
{
    Start();
    // Saved, each of these characters takes two bytes.
    const std::string quotes = "[[" + std::string(9 << 20, '"') + "]]";
    // Together the names fill all but a little of what a file may hold. Only the profile's is saved, three times, and
    // takes a little less than what a file that is read may be saved to.
    const std::string unreadableName(13 << 20, 'n');
    const std::string profileName((LuaState::kMaxLoadedDataBytes - 20000) / 3, 'p');
    const struct
    {
        const char* what;
        std::string entries;
    } cases[] = {
        {"a key that no profile saves", "{class='MorPlayer',_name='Ann',junk=" + quotes + "}"},
        {"a surprise-box section of which only the boxes are saved",
         "{class='MorPlayer',_name='Ann',sbstate={junk=" + quotes + "}}"},
        {"a long name of an entry that gives no profile",
         "{class='Nope',_name='" + unreadableName + "'},{class='MorPlayer',_name='" + profileName + "'}"},
    };
    for (const auto& [what, entries] : cases)
    {
        std::filesystem::remove(folder.Path("players_damaged_1.dtt"));
        folder.Write("players.dtt", "playerManager={players={" + entries + "}}");
        game.Log().Clear();

        const LoadedPlayers players(folder);
        EXPECT_EQ(players.manager.GetPlayers().size(), 1u) << what;
        EXPECT_THAT(game.Log().Errors(), testing::Not(testing::HasSubstr("would take more"))) << what;
        EXPECT_TRUE(GetServices().playerManager->Save()) << what;
    }
}

// Many texts in a profile's lists are read in time in step with their number, each once, and saved back whole.
TEST_F(DamagedPlayersTest, LongListsAreReadWhole)
{
    constexpr int count = 50'000;
    const char* const lists[] = {"hsuas", "dcheroesnotified", "choicesMade"};
    std::string texts;
    for (int number = 0; number < count; ++number)
    {
        texts += "'t" + std::to_string(number) + "',";
    }
    std::string entry = "class='MorPlayer',_name='Ann'";
    for (const char* list : lists)
    {
        entry += std::string(",") + list + "={" + texts + "'t0','t1'}";
    }
    Start();
    folder.Write("players.dtt", "playerManager={currentPlayer='Ann',players={{" + entry + "}}}");
    game.Log().Clear();

    const LoadedPlayers players(folder);
    EXPECT_EQ(game.Log().Errors(), "");
    EXPECT_TRUE(Profile().HasShownBoughtEffect("t49999"));
    EXPECT_TRUE(Profile().IsHeroNotified("t0"));
    const LuaVar saved = GetServices().luaState->LoadDataFile(folder.Path("players.dtt"), "playerManager");
    for (const char* list : lists)
    {
        const LuaVar savedList = saved.GetField("players").GetAt(1).GetField(list);
        EXPECT_EQ(savedList.Length(), count) << list;
        EXPECT_EQ(savedList.GetAt(count).ToString(), "t" + std::to_string(count - 1)) << list;
    }
}

// The current player takes the surprise boxes of every entry of its name, which the estimate of the file's size does
// not count. Each entry's boxes are added in time in step with their own number, not with all those taken before, so a
// file of many such entries is judged by what it would save and not by the time that its read runs out.
TEST_F(DamagedPlayersTest, ManyEntriesOfTheCurrentNameAreJudgedByTheirSize)
{
    std::string boxes;
    for (int index = 1; index <= 200'000; ++index)
    {
        boxes += "{e=1,i=" + std::to_string(index) + ",s='open'},";
    }
    std::string entries = "{class='MorPlayer',_name='Ann',sbstate={" + boxes + "}},";
    for (int entry = 1; entry <= 3'000; ++entry)
    {
        entries += "{class='MorPlayer',_name='Ann',sbstate={{e=2,i=" + std::to_string(entry) + ",s='spent'}}},";
    }
    const std::string file = "playerManager={currentPlayer='Ann',players={" + entries + "}}";
    Start();
    folder.Write("players_backup.dtt", "playerManager={players={{class='MorPlayer',_name='Kept'}}}");
    folder.Write("players.dtt", file);
    game.Log().Clear();

    const LoadedPlayers players(folder);
    EXPECT_TRUE(players.manager.FindPlayerFile("Kept"));
    EXPECT_THAT(game.Log().Errors(),
                testing::HasSubstr("players.dtt' is damaged: its profiles cannot be kept: it would"));
    EXPECT_TRUE(folder.Read("players_damaged_1.dtt") == file);
}

// Texts that hold few bytes and take few instructions, but would take minutes or hours to read, are damaged files: kept
// aside unread, with the backup read and played on.
TEST_F(DamagedPlayersTest, FilesThatWouldTakeLongToReadAreKeptAside)
{
    const std::string hashedAlike = Testing::TextsHashedAlike(150'000);
    const struct
    {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"texts that Lua hashes alike", "playerManager={players={},texts=" + hashedAlike + "}", "Lua hashes alike"},
        {"the same in the list of an ordinary profile",
         "playerManager={currentPlayer='Ann',players={{class='MorPlayer',_name='Ann',hsuas=" + hashedAlike + "}}}",
         "Lua hashes alike"},
        {"comparisons of a long string", Testing::EndlessComparisons(), "it is not saved data"},
    };
    Start();
    for (const auto& [what, file, reason] : cases)
    {
        std::filesystem::remove(folder.Path("players_damaged_1.dtt"));
        folder.Write("players_backup.dtt", "playerManager={players={{class='MorPlayer',_name='Kept'}}}");
        folder.Write("players.dtt", file);
        game.Log().Clear();
        {
            LoadedPlayers players(folder);
            EXPECT_EQ(players.manager.GetPlayers().size(), 1u) << what;
            EXPECT_TRUE(players.manager.FindPlayerFile("Kept")) << what;
            const std::string errors = game.Log().Errors();
            EXPECT_THAT(errors, testing::ContainsRegex(std::string("players.dtt': .*") + reason)) << what;
            EXPECT_EQ(errors.find(reason), errors.rfind(reason)) << what << errors;
            EXPECT_TRUE(folder.Read("players_damaged_1.dtt") == file) << what;

            StartNewProfile("Ann");
            Profile().AddMoney(MorPlayer::Coins, 10);
            EXPECT_TRUE(players.manager.Save()) << what;
        }
        game.Log().Clear();
        const LoadedPlayers again(folder);
        EXPECT_TRUE(again.manager.FindPlayerFile("Ann")) << what;
        EXPECT_TRUE(again.manager.FindPlayerFile("Kept")) << what;
        EXPECT_EQ(game.Log().Errors(), "") << what;
        EXPECT_EQ(game.TakeScriptError(), "") << what;
    }
}

// Entries that give no profile are skipped, and however many there are, they take a few lines of the log. The file is
// kept once and saved again at once, so the next start, which may come before anything else is saved, is clean.
TEST_F(DamagedPlayersTest, ManyEntriesThatGiveNoProfileTakeAFewLinesOfTheLog)
{
    std::string entries;
    for (int number = 0; number < 200'000; ++number)
    {
        entries += "{class='Nope',_name='N" + std::to_string(number) + "'},";
    }
    const std::string profiles = "{class='MorPlayer',_name='Ann'},{class='MorPlayer',_name='Bo'}";
    const struct
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"no current player", "playerManager={players={" + entries + profiles + "}}"},
        {"a current player", "playerManager={currentPlayer='Ann',players={" + entries + profiles + "}}"},
    };
    Start();
    for (const auto& [what, file] : cases)
    {
        for (const char* kept : {"players_damaged_1.dtt", "players_damaged_2.dtt"})
        {
            std::filesystem::remove(folder.Path(kept));
        }
        folder.Write("players.dtt", file);
        game.Log().Clear();
        std::string current;
        {
            const LoadedPlayers players(folder);
            EXPECT_THAT(players.manager.GetPlayers(), testing::SizeIs(2)) << what;
            EXPECT_THAT(game.Log().Errors(),
                        testing::HasSubstr("199997 more profiles of the players file cannot be read"))
                << what;
            EXPECT_LT(std::ranges::count(game.Log().Errors(), '\n'), 20) << what << game.Log().Errors();
            EXPECT_TRUE(folder.Read("players_damaged_1.dtt") == file) << what;
            current = players.manager.GetCurrentPlayer()->GetName().str();
        }
        game.Log().Clear();
        LoadedPlayers again(folder);
        EXPECT_THAT(again.manager.GetPlayers(), testing::SizeIs(2)) << what;
        EXPECT_EQ(again.manager.GetCurrentPlayer()->GetName().str(), current) << what;
        EXPECT_EQ(game.Log().Errors(), "") << what;
        EXPECT_FALSE(folder.Exists("players_damaged_2.dtt")) << what;
        EXPECT_TRUE(again.manager.Save()) << what;
    }
}

} // namespace
