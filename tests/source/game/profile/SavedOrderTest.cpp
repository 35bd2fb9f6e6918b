#include "engine/core/text/Format.h"
#include "engine/io/players/AbstractPlayer.h"
#include "engine/script/LuaState.h"
#include "tests/source/game/profile/ProfileTest.h"

using namespace QV;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{

/// Items in an order that is neither their alphabetical one nor one that Lua keeps.
std::vector<std::string> Items(const std::string& prefix)
{
    std::vector<std::string> items;
    for (const int number : {6, 2, 3, 1, 4, 5, 7})
    {
        items.push_back(prefix + std::to_string(number));
    }
    return items;
}

std::vector<std::string> Names(const PlayerManager& manager)
{
    std::vector<std::string> names;
    for (const auto& player : manager.GetPlayers())
    {
        names.push_back(player->GetName().str());
    }
    return names;
}

class SavedOrderTest : public ProfileTest
{
protected:
    SavedOrderTest() { Start(); }

    /// Five profiles, P1 to P5, with seven items in each of their lists, as the game saves them.
    void SaveProfiles(const char* current)
    {
        {
            LoadedPlayers players(folder);
            for (const char* name : {"P1", "P2", "P3", "P4", "P5"})
            {
                StartNewProfile(name);
                for (const std::string& item : Items("s"))
                {
                    Profile().AddShownBoughtEffect(item);
                    Profile().SetHeroNotified(item, true);
                    Profile().GetGameStatistics().AddChoice(item);
                }
                for (const std::string& item : Items("g"))
                {
                    Profile().giftsBought.push_back({{item, "first"}, {item, "second"}});
                }
            }
            players.manager.SelectPlayer(current);
        }

        // The game reaches no checkpoint of its own, so they are added to its file, which is written as it writes it.
        const LuaVar saved = Saved();
        for (const LuaVar& entry : saved.GetField("players").Items())
        {
            LuaVar checkpoints = entry.NewTable();
            for (const std::string& item : Items("c"))
            {
                checkpoints.Append(item);
            }
            entry.SetField("_checkpointReached", checkpoints);
        }
        ASSERT_TRUE(saved.Serialize("playerManager", folder.Path("players.dtt"), true).IsString());
    }

    LuaVar Saved() const { return GetServices().luaState->LoadDataFile(folder.Path("players.dtt"), "playerManager"); }

    const Testing::TempFolder folder;
};

// The file names each list's items by their indices, which Lua keeps in no particular order.
TEST_F(SavedOrderTest, ProfilesAndTheirListsKeepTheirOrderOverEveryStart)
{
    const struct
    {
        const char* list;
        std::vector<std::string> items;
        /// For a list of tables, what is compared of each.
        std::function<LuaVar(const LuaVar&)> item = [](const LuaVar& item) { return item; };
    } cases[] = {
        {"hsuas", Items("s")},
        {"dcheroesnotified", Items("s")},
        {"choicesMade", Items("s")},
        {"_checkpointReached", Items("c")},
        {"giftsBought", Items("g"), [](const LuaVar& group) { return group.GetAt(1).GetField("t"); }},
        {"giftsBought", std::vector<std::string>(7, "second"),
         [](const LuaVar& group) { return group.GetAt(2).GetField("v"); }},
    };
    SaveProfiles("P3");
    for (int start = 1; start <= 3; ++start)
    {
        {
            LoadedPlayers players(folder);
            EXPECT_THAT(Names(players.manager), ElementsAre("P1", "P2", "P3", "P4", "P5")) << "start " << start;
            EXPECT_EQ(players.manager.GetCurrentPlayer()->GetName(), "P3") << "start " << start;
            EXPECT_THAT(players.manager.GetCurrentPlayer()->GetReachedCheckpoints(), ElementsAreArray(Items("c")));
            EXPECT_TRUE(players.manager.Save());
        }
        const LuaVar entries = Saved().GetField("players");
        for (int position = 1; position <= 5; ++position)
        {
            const LuaVar entry = entries.GetAt(position);
            EXPECT_EQ(entry.Get("_name", ""), "P" + std::to_string(position)) << "start " << start;
            for (const auto& [list, items, item] : cases)
            {
                std::vector<std::string> saved;
                for (const LuaVar& value : entry.GetField(list).Items())
                {
                    saved.push_back(item(value).ToString().str());
                }
                EXPECT_EQ(saved, items) << list << " of P" << position << ", start " << start;
            }
        }
    }
}

TEST_F(SavedOrderTest, WithoutACurrentPlayerTheLastByIndexBecomesCurrent)
{
    SaveProfiles("P3");
    const LuaVar saved = Saved();
    saved.SetField("currentPlayer", LuaVar(GetServices().luaState));
    ASSERT_TRUE(saved.Serialize("playerManager", folder.Path("players.dtt"), true).IsString());

    const LoadedPlayers players(folder);
    EXPECT_EQ(players.manager.GetCurrentPlayer()->GetName(), "P5");
}

// What the previous version wrote: the keys of every table in their fixed order, each list's with its index.
TEST_F(SavedOrderTest, AFileOfThePreviousVersionLoadsInItsSavedOrder)
{
    std::string entries;
    for (int index = 1; index <= 7; ++index)
    {
        entries += Format("\n\t\t[%d] = {\n\t\t\t[\"_name\"] = \"P%d\",\n\t\t\t[\"class\"] = \"MorPlayer\",\n\t\t},",
                          index, index)
                       .str();
    }
    folder.Write("players.dtt", "playerManager = {\n\t[\"players\"] = {" + entries + "\n\t},\n}\n");

    const LoadedPlayers players(folder);
    EXPECT_THAT(Names(players.manager), ElementsAre("P1", "P2", "P3", "P4", "P5", "P6", "P7"));
    EXPECT_EQ(players.manager.GetCurrentPlayer()->GetName(), "P7");
}

// A profile's surprise boxes may be spread over several entries of its name.
TEST_F(SavedOrderTest, TheCurrentPlayersBoxesComeFromEveryEntryOfItsName)
{
    folder.Write("players.dtt", R"(playerManager = {currentPlayer = "Ann", players = {
        {class = "MorPlayer", _name = "Ann", sbstate = {{e = 1, i = 1, s = "spent"}}},
        {class = "MorPlayer", _name = "Bob", sbstate = {{e = 1, i = 2, s = "spent"}}},
        {class = "MorPlayer", _name = "Ann", sbstate = {{e = 1, i = 3, s = "spent"}}},
    }})");

    LoadedPlayers players(folder);
    SurpriseBoxState& boxes = players.manager.GetSurpriseBoxState();
    EXPECT_EQ(boxes.GetState(1, 1), "spent");
    EXPECT_EQ(boxes.GetState(1, 3), "spent");
    EXPECT_NE(boxes.GetState(1, 2), "spent");
}

} // namespace
