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

std::string Joined(const std::vector<std::string>& items)
{
    std::string joined;
    for (const std::string& item : items)
    {
        joined += joined.empty() ? item : " " + item;
    }
    return joined;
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
                for (const std::string& group : Items("g"))
                {
                    auto& gifts = Profile().giftsBought.emplace_back();
                    for (const std::string& type : Items("t"))
                    {
                        gifts.push_back({type, group});
                    }
                }
            }
            players.manager.SelectPlayer(current);
        }

        // The game reaches no checkpoint and opens no box of its own, so they are added to its file, which is written
        // as it writes it.
        const LuaVar saved = Saved();
        for (const LuaVar& entry : saved.GetField("players").Items())
        {
            LuaVar checkpoints = entry.NewTable();
            for (const std::string& item : Items("c"))
            {
                checkpoints.Append(item);
            }
            entry.SetField("_checkpointReached", checkpoints);

            LuaVar boxes = entry.NewTable();
            for (const std::string& index : Items(""))
            {
                const LuaVar box = boxes.AppendNewTable();
                box.SetField("e", 1);
                box.SetField("i", std::stoi(index));
                box.SetField("s", "spent");
            }
            entry.SetField("sbstate", boxes);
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
        std::function<std::string(const LuaVar&)> item = [](const LuaVar& item) { return item.ToString().str(); };
    } cases[] = {
        {"hsuas", Items("s")},
        {"dcheroesnotified", Items("s")},
        {"choicesMade", Items("s")},
        {"_checkpointReached", Items("c")},
        {"sbstate", Items(""), [](const LuaVar& box) { return box.GetField("i").ToString().str(); }},
        {"giftsBought", Items("g"), [](const LuaVar& group) { return group.GetAt(1).GetField("v").ToString().str(); }},
        {"giftsBought", std::vector<std::string>(7, Joined(Items("t"))),
         [](const LuaVar& group) {
             std::vector<std::string> types;
             for (const LuaVar& gift : group.Items())
             {
                 types.push_back(gift.GetField("t").ToString().str());
             }
             return Joined(types);
         }},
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
                    saved.push_back(item(value));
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

// What the previous version wrote: the keys of every table in their fixed order, each list's with its index. Lua keeps
// six such indices in an order that ends at the fifth, so the last by index is told from the last that Lua finds.
TEST_F(SavedOrderTest, AFileOfThePreviousVersionLoadsInItsSavedOrder)
{
    std::string entries;
    for (int index = 1; index <= 6; ++index)
    {
        entries += Format("\n\t\t[%d] = {\n\t\t\t[\"_name\"] = \"P%d\",\n\t\t\t[\"class\"] = \"MorPlayer\",\n\t\t},",
                          index, index)
                       .str();
    }
    folder.Write("players.dtt", "playerManager = {\n\t[\"players\"] = {" + entries + "\n\t},\n}\n");

    const LoadedPlayers players(folder);
    EXPECT_THAT(Names(players.manager), ElementsAre("P1", "P2", "P3", "P4", "P5", "P6"));
    EXPECT_EQ(players.manager.GetCurrentPlayer()->GetName(), "P6");
}

// Another copy of the file, as an observer hands it in, adds its profiles in its order.
TEST_F(SavedOrderTest, ProfilesOfAnotherCopyAreAddedInItsOrder)
{
    SaveProfiles("P3");
    const std::string copy = folder.Read("players.dtt");
    const Testing::TempFolder otherFolder;

    LoadedPlayers players(otherFolder);
    StartNewProfile("Own");
    players.manager.LoadPlayersFromBuffer(copy);
    EXPECT_THAT(Names(players.manager), ElementsAre("Own", "P1", "P2", "P3", "P4", "P5"));
    EXPECT_EQ(players.manager.GetCurrentPlayer()->GetName(), "Own");
}

// Lua takes the length of a table with gaps to be any of them, and a few keys far apart can give one of millions.
TEST_F(SavedOrderTest, ACheckpointListEndsAtItsFirstGap)
{
    std::string farApart;
    for (int index = 1; index <= 1 << 24; index *= 2)
    {
        farApart += Format("[%d] = 'c%d', ", index, index).str();
    }
    const struct
    {
        std::string list;
        std::vector<std::string> checkpoints;
    } cases[] = {
        {"{'a', 'b', nil, 'd'}", {"a", "b"}},
        {"{" + farApart + "}", {"c1", "c2"}},
        {"'a'", {}},
    };
    for (const auto& [list, checkpoints] : cases)
    {
        folder.Write("players.dtt",
                     "playerManager = {players = {{class = 'MorPlayer', _name = 'Ann', _checkpointReached = " + list +
                         "}}}");
        const LoadedPlayers players(folder);
        EXPECT_THAT(players.manager.GetCurrentPlayer()->GetReachedCheckpoints(), ElementsAreArray(checkpoints))
            << list.substr(0, 40);
    }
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
