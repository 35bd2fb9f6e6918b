#include "engine/scene/Modifiers.h"
#include "engine/core/Numeric.h"
#include "engine/scene/modifiers/ModifierColor.h"
#include "engine/scene/modifiers/ModifierHeartShake.h"
#include "engine/scene/modifiers/ModifierShake.h"
#include "engine/scene/modifiers/ModifierSkew.h"
#include "tests/engine/scene/Box.h"
#include "tests/engine/scene/support/SceneTest.h"

namespace QV
{
namespace
{

using Testing::IsNear;

class ModifiersTest : public SceneTest
{
protected:
    ModifiersTest()
    {
        scene->AddChildShared(box);
        box->SetLocation(50, 20);
        box->SetAlpha(0.6f);
        box->SetScale(PointF(2, 3));
        box->SetSkewX(1);
        box->SetRotation(1);
    }

    static ModifierPtr Play(const ModifierPtr& step) { return AnimTree::AddGroupToCurrentScene()->Add(step); }

    SmartPtr<Box> box = MakeSmart<Box>();
};

TEST(EasingTest, KindsHaveTheirShapes)
{
    const float quarterValues[] = {0.25f,      0.15625f,   0.0625f,     0.4375f,    -0.1865234f,
                                   0.6689453f, 0.2324219f, -0.1396484f, 0.5283203f, 0.25f};
    for (int kind = 0; kind < std::ssize(quarterValues); ++kind)
    {
        const Easing easing(kind);
        EXPECT_NEAR(easing.Apply(0.25f), quarterValues[kind], 1e-5) << easing.GetName();
        EXPECT_EQ(easing.Apply(0), 0) << easing.GetName();
        EXPECT_EQ(easing.Apply(1), 1) << easing.GetName();
    }
}

TEST_F(ModifiersTest, CyclesAreCountedEvenInOneLongFrame)
{
    struct Counter : ModifierFraction
    {
        using ModifierFraction::ModifierFraction;
        void OnCycleEnd(bool last) override { ends += last ? 'L' : '-'; }
        std::string ends;
    };
    const struct
    {
        int duration, repeat, ms, leftOver;
        float fraction;
        const char* ends;
    } cases[] = {
        {100, 1, 40, -1, 0.4f, ""}, {100, 3, 130, -1, 0.7f, "-"},     {100, 3, 1000, 700, 1, "--L"},
        {100, 2, 200, 0, 0, "-L"},  {100, -1, 420, -1, 0.2f, "----"}, {0, 1, 16, 16, 1, "L"},
    };
    for (const auto& [duration, repeat, ms, leftOver, fraction, ends] : cases)
    {
        Counter counter(duration, repeat);
        counter.SetAlternate(true);
        EXPECT_EQ(counter.Tick(ms), leftOver) << ms;
        EXPECT_FLOAT_EQ(counter.GetFraction(), fraction) << ms;
        EXPECT_EQ(counter.ends, ends) << ms;
    }
}

TEST_F(ModifiersTest, RelativeTweensCountFromTheValueAtTheirStart)
{
    Play(ModifierDelay::Create(100))
        ->Add(ModifierAlpha::CreateTo(box, 0.2f, 100, true))
        ->Also(ModifierScale::CreateToX(box, 2, 100, true))
        ->Also(MakeModifier<ModifierSkew>(box, 1, 2, 100, true, Easing::Linear))
        ->Also(CreateModifierRotation(box, 1, 100, true))
        ->Also(CreateModifierMoveToY(box, 100, 100, true, Easing::EaseIn))
        ->Also(MakeModifier<ModifierColor>(box, Color(0, 1, 0, 0), 100, false));
    box->SetY(30);

    Advance(150);
    EXPECT_FLOAT_EQ(box->GetAlpha(), 0.7f);
    EXPECT_EQ(box->GetScale(), PointF(3, 3));
    EXPECT_EQ(PointF(box->GetSkewX(), box->GetSkewY()), PointF(1.5f, 1));
    EXPECT_FLOAT_EQ(box->GetRotation(), 1.5f);
    EXPECT_EQ(box->GetLocation(), PointF(50, 55));
    EXPECT_FLOAT_EQ(box->GetColor().g, 0.5f);
}

TEST_F(ModifiersTest, CompletingAStepThatNeverStartedTakesItsStartValueFirst)
{
    Play(ModifierScale::CreateTo(box, 2, 100, true))
        ->Add(CreateModifierRotation(box, 1, 100, true))
        ->Add(ModifierAlpha::CreateTo(box, 0.2f, 100, true));
    AnimTree::CompleteAll();
    EXPECT_EQ(box->GetScale(), PointF(4, 6));
    EXPECT_FLOAT_EQ(box->GetRotation(), 2);
    EXPECT_FLOAT_EQ(box->GetAlpha(), 0.8f);
}

TEST_F(ModifiersTest, ExplicitFormsLeaveAnUnchangedAxisAlone)
{
    const auto resize = ModifierLocationLine::CreateFromTo(box, 0, 0, 200, 100, 100);
    resize->AnimateSize();
    Play(resize)
        ->Also(ModifierScale::CreateFromTo(box, 1, 1, 0, 1, 100))
        ->Also(ModifierLocationLine::CreateFromTo(box, 0, 0, 0, 10, 100));
    Advance(50);
    EXPECT_EQ(PointF(box->GetWidth(), box->GetHeight()), PointF(100, 50));
    EXPECT_EQ(box->GetScale(), PointF(0.5f, 3));
    EXPECT_EQ(box->GetLocation(), PointF(50, 5));
}

TEST_F(ModifiersTest, AlphaCanSyncToTheClientOrShortenItsTime)
{
    const auto synced = ModifierAlpha::CreateFromTo(box, 1, 0, 1000);
    synced->SetOption(Modifier::FromCurrent);
    synced->SetOption(Modifier::SyncToCurrent);
    synced->EnsureStarted();
    EXPECT_NEAR(synced->GetElapsed(), 400, 1);

    const auto shortened = ModifierAlpha::CreateTo(box, 0.85f, 1000);
    shortened->SetOption(Modifier::ScaleDurationByDistance);
    shortened->EnsureStarted();
    EXPECT_EQ(shortened->GetDuration(), 250);
}

TEST_F(ModifiersTest, AScriptedFadeBorrowsItsGroupsClientAndIgnoresPlainNodes)
{
    SetGlobal("box", box);
    Run(R"(local group = QV.anim.animation()
           group.client = box
           fade = group:add{class = "ModifierAlpha", alpha = 0, duration = 100}
           idle = QV.anim.animation():add{class = "ModifierAlpha", alpha = 0, duration = 100, client = scene})");
    Advance(50);
    EXPECT_FLOAT_EQ(box->GetAlpha(), 0.3f);
    EXPECT_TRUE(Eval("fade.client == box and fade.endAlpha == 0 and idle.client == nil and idle.fraction == 0.5"));
}

TEST_F(ModifiersTest, SpinsAndWobblesShowTheirAngles)
{
    const struct
    {
        ModifierPtr step;
        int ms;
        float angle;
        bool ended;
    } cases[] = {
        {CreateModifierSpin(box, 1000, true), 2250, Pi / 2, false},
        {CreateModifierSpin(box, 1000, false, 1), 500, 1 - Pi, false},
        {CreateModifierSpin(box, 0, true, 0.5f), 16, 0.5f, true},
        {CreateModifierWobble(box, -0.1f, 0.1f, 250), 250, 0.1f, false},
        {CreateModifierWobble(box, -0.1f, 0.1f, 250), 500, -0.1f, false},
        {CreateModifierWobble(box, -0.1f, 0.1f, 0), 16, -0.1f, true},
        {MakeModifier<ModifierShake>(box, -1, 1, 0, 0, 100, 4), 100, 0.75f, false},
        {MakeModifier<ModifierShake>(box, -1, 1, 0, 0, 100, 4), 200, -0.5f, false},
        {MakeModifier<ModifierShake>(box, -1, 1, 0, 0, 100, 4), 410, 0, true},
    };
    for (const auto& [step, ms, angle, ended] : cases)
    {
        EXPECT_EQ(step->Tick(ms) >= 0, ended) << ms;
        EXPECT_NEAR(box->GetRotation(), angle, 1e-5) << ms;
    }
}

TEST_F(ModifiersTest, HeartShakeBeatsAroundItsBase)
{
    Play(ModifierHeartShake::Create(box, 4, 50, 400));
    Frame(1);
    for (const float x : {54, 50, 46, 50, 54})
    {
        Frame(50);
        EXPECT_EQ(box->GetLocation(), PointF(x, 20));
    }
}

TEST_F(ModifiersTest, FollowArcsToAMovingTargetAcrossFrames)
{
    GameNode& target = AddToScene("GameNode", "{x = 100, y = 100}");
    GameNode& holder = AddToScene("GameNode", "{x = 10, y = 10}");
    holder.AddChildShared(box);
    box->SetLocation(-10, -10);
    Play(CreateArcFollow(box, 440, target, 100))->Add(ModifierFollow::CreateDrop(box, {5, 5}, 500, 100));

    Advance(50);
    EXPECT_THAT(box->GetScreenLocation(), IsNear(PointF(50, 50 - 220)));
    target.SetX(200);
    Advance(49);
    EXPECT_NEAR(box->GetScreenX(), 198, 0.01);
    Advance(51);
    EXPECT_THAT(box->GetLocation(), IsNear(PointF(5, -245)));
}

} // namespace
} // namespace QV
