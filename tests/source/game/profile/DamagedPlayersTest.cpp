#include "engine/core/Scrambler.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaState.h"
#include "tests/engine/core/support/ScopedService.h"
#include "tests/engine/platform/support/Damage.h"
#include "tests/source/game/profile/ProfileTest.h"

using namespace QV;

namespace
{

std::string Scramble(std::string bytes)
{
    ScrambleBuffer(bytes.data(), 0, std::ssize(bytes));
    return bytes;
}

/// A manager of its own that has read the folder, as after a start of the game.
struct LoadedPlayers
{
    explicit LoadedPlayers(const Testing::TempFolder& folder)
        : manager(GetServices().objectFactory, GetServices().luaState, folder.Path())
    {
        manager.Load();
    }

    ~LoadedPlayers() { manager.SetCurrentPlayer(nullptr); }

    PlayerManager manager;
    Testing::ScopedService<PlayerManager> entry{&Services::playerManager, &manager};
};

class DamagedPlayersTest : public ProfileTest
{
protected:
    DamagedPlayersTest() { AddScript("episodeLevels = {{room = 'room1', shifts = {{{'day.lua'}}, {{'day.lua'}}}}}"); }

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

// Minimal profiles cost little to describe and much to save: what would be too large to be read is not written.
TEST_F(DamagedPlayersTest, ASaveTooLargeToBeReadKeepsTheLastFile)
{
    Start();
    const std::string compact = "local p = {} for i = 1, 10000 do p[i] = {class = 'MorPlayer', _name = 'p' .. i} end "
                                "playerManager = {players = p}";
    folder.Write("players.dtt", compact);
    LoadedPlayers players(folder);
    EXPECT_EQ(players.manager.GetPlayers().size(), 10000);
    game.Log().Clear();

    EXPECT_FALSE(players.manager.Save());
    EXPECT_THAT(game.Log().Errors(), testing::HasSubstr("players.dtt': it could not be read again: it holds"));
    EXPECT_EQ(folder.Read("players.dtt"), compact);
}

} // namespace
