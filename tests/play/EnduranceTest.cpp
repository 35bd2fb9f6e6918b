// MORSELLA_ENDURANCE_SHIFTS asks for a longer run.

#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaState.h"
#include "tests/engine/platform/support/TestSetting.h"
#include "tests/play/support/GameTest.h"

#include <GL/glew.h>

using namespace QV;

namespace
{

constexpr int SlowFrameMs = 100;
constexpr int FramesBetweenDraws = 900;
constexpr int DefaultShifts = 8;
/// By then every first-time hint has been seen.
constexpr int WarmUpShifts = 3;
constexpr double LuaSlackKilobytes = 40;

constexpr const char* ShortShift = R"(
    levelDesc = Day.describe(Cafe.room(2, {"coffee", "tea"}), {
        objects = {Helpers.cleaner(330, 1290), Mouse.describe(560, 1300)},
        values = {thinkTime = 100, closeDelay = 100},
        triggers = {Guests.arrive(100, {"student"}, {place = "counter"})},
    }))";

class EnduranceTest : public GameTest
{
protected:
    struct Usage
    {
        std::ptrdiff_t nodes = 0;
        int textures = 0;
        double luaKilobytes = 0;
    };

    /// From the map to the map.
    void PlayShortShift()
    {
        OpenLevel(ShortShift);
        ASSERT_TRUE(PlayUntil("level.score > 0"));
        WatchNodes();
        ASSERT_TRUE(PlayShift());
        WatchNodes();
        ClickButton("continue");
        ASSERT_TRUE(PlayUntil("scene.className == 'MapScene'"));
        game.Step(2);
        WatchNodes();
    }

    Usage Measure()
    {
        GetServices().luaState->CollectGarbage();
        game.Capture();
        return {std::ranges::count_if(watched, [](const auto& entry) { return entry.second.Get() != nullptr; }),
                CountTextures(), game.Number("collectgarbage('count')")};
    }

private:
    void WatchNodes()
    {
        GameNode* root = GetCurrentScene();
        while (root->GetParent())
            root = root->GetParent();
        root->Traverse([&](GameNode* node) {
            watched[node] = node;
            return eTraverseResult::Continue;
        });
    }

    static int CountTextures()
    {
        constexpr GLuint HighestName = 100'000;
        int count = 0;
        for (GLuint name = 1; name <= HighestName; ++name)
            count += glIsTexture(name);
        return count;
    }

    /// Every node that was seen in the tree: one that has left it but lives on still counts.
    std::map<const GameNode*, WeakPtr<GameNode>> watched;
};

TEST_F(EnduranceTest, ShiftAfterShiftLeavesNodesTexturesAndScriptMemoryFlat)
{
    game.SetFrameMs(SlowFrameMs);
    game.SetFramesBetweenDraws(FramesBetweenDraws);
    const int shiftCount = Testing::GetSetting("MORSELLA_ENDURANCE_SHIFTS", DefaultShifts);
    Usage warm;
    for (int shift = 1; shift <= shiftCount; ++shift)
    {
        ASSERT_NO_FATAL_FAILURE(PlayShortShift()) << "shift " << shift;
        if (shift == WarmUpShifts)
            warm = Measure();
    }

    const Usage last = Measure();
    EXPECT_GT(last.textures, 0);
    EXPECT_LE(last.nodes, warm.nodes);
    // A late shift may be the first to need a font size, but a leak would add a texture with every shift.
    EXPECT_LT(last.textures - warm.textures, shiftCount - WarmUpShifts);
    EXPECT_LE(last.luaKilobytes, warm.luaKilobytes + LuaSlackKilobytes);
}

} // namespace
