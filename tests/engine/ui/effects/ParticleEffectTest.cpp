#include "engine/ui/effects/ParticleEffect.h"

#include "engine/scene/modifiers/ModifierFunction.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "tests/engine/core/support/CountAllocations.h"
#include "tests/engine/particles/support/ParticleTest.h"
#include "tests/engine/ui/support/UiTest.h"

#include <fstream>

namespace QV
{
namespace
{
constexpr const char* description = R"(
[[emitter]]
name = "shot"
layer = [{shape = "square", burst = 1, life = 0.995, size = 20, speed = 100, spread = 0, color = "#ff0000", alphaOverLife = [1, 0]}]

[[emitter]]
name = "trail"
repeats = true
layer = [{shape = "square", rate = 100, life = 0.5, size = 6}]

[[emitter]]
name = "nothing"
)";

class ParticleEffectTest : public WithParticles<UiTest>
{
protected:
    ParticleEffectTest() { SetScreenSize(256, 128); }

    SmartPtr<ParticleEffect> AddEffect(const std::string& keys)
    {
        Run("finished = 0");
        return Add<ParticleEffect>("ParticleEffect",
                                   "{library = 'fx', section = 'particles', x = 20, y = 50, "
                                   "onFinished = function() finished = finished + 1 end, " +
                                       keys + "}",
                                   "effect");
    }

    int Finished() { return Eval("finished").ToInt(); }

    const std::shared_ptr<ParticleLibrary> library = AddParticles("fx", description);
};

TEST_F(ParticleEffectTest, AnEffectIsDrawnMovesFadesDiesAndReportsIt)
{
    const auto effect = AddEffect("play = true");
    Advance(250);
    EXPECT_EQ(Draw().GetDrawnBounds(), RectI(35, 40, 20, 20));
    EXPECT_THAT(PixelAt(45, 50), IsColor(Color(0.75f, 0, 0)));

    Advance(250);
    Run("effect.scale = 2 effect.alpha = 0.5");
    EXPECT_EQ(Draw().GetDrawnBounds(), RectI(100, 30, 40, 40));
    EXPECT_THAT(PixelAt(120, 50), IsColor(Color(0.245f, 0, 0)));

    Advance(570);
    EXPECT_TRUE(Draw().GetDrawnBounds().IsEmpty());
    EXPECT_EQ(Finished(), 0);
    Advance(50);
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->GetParent());
}

TEST_F(ParticleEffectTest, KeysDecideWhenAndWhetherItEnds)
{
    const struct
    {
        const char* keys;
        int endMs;
    } cases[] = {
        {"start = true, maxIdleTime = 500", 1500}, {"play = true, speedMultiplier = 2", 600},
        {"play = true, initialTime = 400", 700},   {"play = true, neverIdle = true", 0},
        {"play = true, maxIdleTime = -1", 0},      {"loop = true", 0},
        {"play = true, emitter = 2", 0},
    };
    for (const auto& [keys, endMs] : cases)
    {
        const auto effect = AddEffect(keys);
        Advance(endMs > 0 ? endMs - 30 : 3000);
        EXPECT_TRUE(effect->IsPlaying()) << keys;
        Advance(60);
        EXPECT_EQ(Finished(), endMs > 0 ? 1 : 0) << keys;
        scene->ReleaseChildren();
    }
}

TEST_F(ParticleEffectTest, ALoopStartsAgainAndAKeptEffectCanBeReplayed)
{
    const auto effect = AddEffect("loop = true, play = true, removeWhenFinished = false");
    Advance(1300);
    EXPECT_EQ(effect->GetParticleCount(), 1);

    Run("effect.loop = false");
    Advance(1200);
    EXPECT_EQ(Finished(), 1);
    Run("effect:addInitialTime(500) effect:play()");
    EXPECT_NEAR(Draw().GetDrawnBounds().x, 60, 1);
    Run("effect:stop()");
    EXPECT_TRUE(Draw().GetDrawnBounds().IsEmpty());
}

TEST_F(ParticleEffectTest, AJumpOfTheEmissionPointLeavesAnEvenTrail)
{
    const auto effect = AddEffect("emitter = 'trail', play = true");
    Frame(10);
    ParticleEffect::SetEmissionPoint(*effect, {90, 999}, OnlyX);
    Frame(30);

    Draw();
    for (const int x : {20, 50, 80, 110})
    {
        EXPECT_THAT(PixelAt(x, 50), IsColor(Color::White)) << x;
        EXPECT_THAT(PixelAt(x + 15, 50), IsColor(Color::Black)) << x;
    }

    Run("effect.emitterEnabled = false");
    Advance(650);
    EXPECT_EQ(Finished(), 1);
}

TEST_F(ParticleEffectTest, AMissingLibraryOrEmitterIsHarmless)
{
    for (const char* keys : {"library = 'unknown'", "emitter = 'unknown'", "emitter = 3"})
    {
        const auto effect = AddEffect(std::string("play = true, ") + keys);
        Frame();
        EXPECT_FALSE(effect->IsPlaying()) << keys;
        EXPECT_TRUE(Draw().GetDrawnBounds().IsEmpty()) << keys;
    }

    bool reached = false;
    scene->GetAnimationGroup()
        ->Add(CreateModifierParticlesAtOrigin(scene, nullptr, "shot"))
        ->Add(CreateModifierParticles(scene, library, "unknown", 0, 0, 10, 2))
        ->Add(ModifierFunction::CreateWithoutClient([&] { reached = true; }));
    Advance(50);
    EXPECT_TRUE(reached);
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(ParticleEffectTest, SteppingAndDrawingAllocateNothingInTheSteadyState)
{
    const auto effect = AddEffect("emitter = 'trail', play = true");
    int allocations = 0;
    for (int frame = 0; frame < 20; ++frame)
    {
        Render([&](Graphics& graphics) {
            const int allocated = Testing::CountAllocations([&] {
                effect->Tick(50);
                effect->Render(graphics);
            });
            // The first frame sizes the context's list of batches.
            allocations += frame > 0 ? allocated : 0;
        });
    }
    EXPECT_NEAR(effect->GetParticleCount(), 50, 1);
    EXPECT_EQ(allocations, 0);
}
#endif

TEST_F(ParticleEffectTest, TheExampleEffectsAllShow)
{
    SetScreenSize(1024, 512);
    std::ifstream file(MORSELLA_SOURCE_DIR "/tools/particles/example.toml");
    const auto examples = AddParticles("examples", std::string(std::istreambuf_iterator<char>(file), {}));
    for (int index = 0; index < 3; ++index)
    {
        const auto effect = MakeSmart<ParticleEffect>(examples, index);
        effect->SetLocation(190 + 320 * index, 256);
        effect->Start();
        scene->AddChild(effect.Get());
    }

    Advance(500);
    Draw().SaveScreenshot("particle_examples");
    for (const auto& child : scene->GetChildren())
        EXPECT_GT(DynamicCast<ParticleEffect>(child)->GetParticleCount(), 1);
}
} // namespace
} // namespace QV
