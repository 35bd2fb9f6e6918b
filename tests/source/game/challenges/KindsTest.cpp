#include "engine/script/LuaState.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/world/Queue.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"
#include "source/game/tray/TrayQueue.h"
#include "tests/source/game/support/GuestTest.h"

#include <set>

using namespace QV;

namespace
{

constexpr const char* Globals = R"(
    storyStarScores = {{{1000, 2000, 3000}}}
    pixelsPerMeter = 100
    texts = {FAIL = "failed", WRONG = "wrong", COMBO_FAILED = "no combo", FRESH_PRODUCT_EXPIRED = "stale",
             TIRED_HERO = "tired"}
    floaters.generic = {}
    scenes.start.guiHud = {class = "Sprite"}
    scenes.start.guiBar = {class = "Sprite", children = {}}
    for star = 1, 3 do
        scenes.start.guiBar.children[star] = {class = "Sprite", name = star .. "star_indicator"}
    end
)";

ChallengeManager& GetManager()
{
    return *GetCurrentLevel()->GetChallengeManager();
}

Tray& GetTray()
{
    return *GetCurrentMorLevel()->FindTrayFor(nullptr);
}

int CountFloaters(const utf8string& text)
{
    const auto floaters = CollectDescendants<BonusFloater>(GetCurrentLevel()->GetFloaterLayer(), true);
    return static_cast<int>(std::ranges::count(floaters, text, [](const auto& floater) { return floater->GetText(); }));
}

/// Plays the scenarios of kinds.lua, which are written in the words of shift.lua.
class ChallengeKindsTest : public GuestTest
{
protected:
    ChallengeKindsTest()
    {
        AddScript(Globals);
        AddImage("mystery_product", {10, 10});
        Start();
        BindNatives();
        for (const std::string file : {"shift", "kinds"})
            Run("dofile('" MORSELLA_SOURCE_DIR "/tests/source/game/challenges/" + file + ".lua')");
    }

    /// In a shift of its own; the answer is whether the challenge is won when that ends.
    bool Play(const LuaVar& kind, const char* scenario)
    {
        SCOPED_TRACE(scenario);
        OpenRestaurant(Text("moreFurniture"));
        GetLuaGlobal("playScenario")(kind, kind[scenario]);
        EXPECT_EQ(game.TakeScriptError(), "");
        return GetManager().CheckAtShiftEnd();
    }

private:
    /// What the scripts of a level have no need, and so no way, to do.
    void BindNatives()
    {
        LuaVar native = NewLuaTable();
        native["runFor"] = [this](int ms) { game.RunFor(ms); };
        native["isWon"] = [] { return GetManager().IsCompleted(); };
        native["isLost"] = [] { return GetManager().HasFailed(); };
        native["progress"] = [] { return GetCurrentChallenge()->GetProgress(); };
        native["shownGoal"] = [] { return GetCurrentChallenge()->GetGoal(); };
        native["reportStock"] = [](utf8string name, int change) {
            GetCurrentChallenge()->OnStockEvent(name, 0, change);
        };
        native["addScore"] = [](int amount) { GetCurrentLevel()->AddScore(amount, true); };
        native["setElapsed"] = [](float ms) { GetCurrentLevel()->elapsedTime = ms; };
        native["countFloaters"] = [](utf8string text) { return CountFloaters(text); };
        native["countPositions"] = [](Queue* queue) { return queue->GetPositionCount(); };
        native["make"] = [](utf8string name) { GetTray().GetTrayQueue(nullptr).CommitProduct(name, {}, {}); };
        native["throwAway"] = [](Sprite* product) { GetTray().RemoveProduct(product); };
        native["changeMood"] = [](CustomerGroup* group, int change) { group->ChangeMood(change); };
        native["deliver"] = [](CustomerGroup* group) {
            group->OnCustomerWorkStart(nullptr);
            group->OnCustomerWorkFinish(nullptr);
        };
        native["iconWidth"] = [](Sprite* product) { return Tray::GetIcon(*product)->GetWidth(); };
        GetLuaGlobals()["native"] = native;
    }
};

TEST_F(ChallengeKindsTest, EachKindIsWonAndLostByItsOwnRule)
{
    std::set<std::string> played;
    for (const LuaVar& kind : Eval("kinds").Items())
    {
        const std::string name = kind["class"].ToString().str();
        SCOPED_TRACE(name);
        played.insert(name);

        EXPECT_TRUE(Play(kind, "win"));
        if (kind["lose"])
        {
            EXPECT_FALSE(Play(kind, "lose"));
        }
    }
    EXPECT_EQ(played.size(), 78u);
}

} // namespace
