// MORSELLA_ENDURANCE_SHIFTS asks for a longer run.

#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/particles/ParticleLibrary.h"
#include "engine/script/LuaState.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"
#include "tests/engine/platform/support/TestSetting.h"
#include "tests/play/support/GameTest.h"

#include <GL/glew.h>

using namespace QV;

namespace
{

constexpr int SlowFrameMs = 100;
constexpr int FramesBetweenDraws = 900;
#ifdef __SANITIZE_ADDRESS__
/// Fifty take minutes under the sanitizers.
constexpr int DefaultShifts = 8;
#else
constexpr int DefaultShifts = 50;
#endif
/// By then every first-time hint has been seen.
constexpr int WarmUpShifts = 3;
/// Enough for every layer of an effect to show a particle.
constexpr int EffectFrames = 6;
/// Tables and the string pool grow and shrink in steps.
constexpr double LuaSlackKilobytes = 10;

constexpr const char* ShortShift = R"(
    levelDesc = Day.describe(Cafe.room(2, {"coffee", "tea"}), {
        objects = {Helpers.cleaner(330, 1290), Mouse.describe(560, 1300)},
        values = {thinkTime = 100, closeDelay = 100},
        triggers = {Guests.arrive(100, {"student"}, {place = "counter"})},
    }))";

constexpr const char* AddEveryGlyph = R"(
    local text = ""
    for code = 33, 126 do
        text = text .. string.char(code)
    end
    local labels = {}
    for _, size in ipairs {40, 60, 100} do
        labels[#labels + 1] = Widgets.label(nil, 0, 0, size, {text = text})
        labels[#labels + 1] = Widgets.caption(nil, 0, 0, size, {text = text})
    end
    scene:newChild {class = "Sprite", name = "samples", x = 1000, y = 700, scale = 0.1, children = labels})";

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
        LookAtScreen();
        ASSERT_TRUE(PlayShift());
        LookAtScreen();
        ClickButton("continue");
        ASSERT_TRUE(PlayUntil("scene.className == 'MapScene'"));
        game.Step(2);
        LookAtScreen();
    }

    Usage Measure()
    {
        DrawEveryGlyphAndEffect();
        GetServices().luaState->CollectGarbage();
        return {std::ranges::count_if(watched, [](const auto& entry) { return entry.second.Get() != nullptr; }),
                CountTextures(), game.Number("collectgarbage('count')")};
    }

private:
    /// Glyph pages and the particles' pictures become textures when first drawn, which is a matter of chance: a new
    /// digit in a score may add one. Both are bounded, so they are counted in full.
    void DrawEveryGlyphAndEffect()
    {
        game.Run(AddEveryGlyph);
        const SmartPtr<GameNode> samples = GetCurrentScene()->FindChild<GameNode>("samples");
        const auto library = GetEffectLibrary();
        for (int index = 0; library->HasEmitterIndex(index); ++index)
        {
            const auto effect = MakeSmart<ParticleEffect>(library, index);
            samples->AddChild(effect.Get());
            effect->Start();
        }
        for (int frame = 0; frame < EffectFrames; ++frame)
        {
            game.Step();
            game.Capture();
        }
        samples->SetObsolete(true);
        game.Step();
    }

    /// Only a picture that has been drawn has a texture to leak.
    void LookAtScreen()
    {
        game.Capture();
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

    // The map's trophy button sparkles from the first trophy on, which many shifts would earn sooner or later.
    Launch();
    MorTrophyManager& trophies = *GetCurrentMorPlayer()->GetTrophyManager();
    for (int index = 0; index < trophies.GetTrophyCount(); ++index)
        trophies.AwardTrophy(index, false);

    Usage warm;
    for (int shift = 1; shift <= shiftCount; ++shift)
    {
        ASSERT_NO_FATAL_FAILURE(PlayShortShift()) << "shift " << shift;
        if (shift == WarmUpShifts)
            warm = Measure();
    }

    const Usage last = Measure();
    EXPECT_GT(last.textures, 0);
    EXPECT_EQ(last.nodes, warm.nodes);
    EXPECT_EQ(last.textures, warm.textures);
    EXPECT_LE(last.luaKilobytes, warm.luaKilobytes + LuaSlackKilobytes);
}

} // namespace
