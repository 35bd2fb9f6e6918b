#include "engine/core/Numeric.h"
#include "engine/core/geometry/Fans.h"
#include "engine/ui/Label.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "engine/ui/modifiers/ModifierBlinkColor.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "engine/ui/modifiers/ModifierLayerColor.h"
#include "engine/ui/modifiers/ModifierNumberSpinner.h"
#include "tests/engine/ui/support/UiTest.h"

namespace QV
{
namespace
{

class SpriteModifiersTest : public UiTest
{
protected:
    /// Plays the steps on a new sprite, and sets the global `ended` after the last.
    Sprite& Play(const std::string& steps, const std::string& keys = "")
    {
        scene->ReleaseChildren();
        Sprite& sprite = AddToScene<Sprite>("Sprite", "{image = 'frames', " + keys + "}", "sprite");
        Run(R"(ended = false
               group = sprite:beginAnimation()
               for number, step in ipairs{)" +
            steps + R"(, {call = function() ended = true end}} do sprite:addSequentialAnimation(number, step) end)");
        return sprite;
    }

    bool HasEnded() { return Eval("ended").ToBool(); }
};

TEST_F(SpriteModifiersTest, KeysGiveTheirValuesOnTime)
{
    using Reader = float (*)(const Sprite&);
    const Reader alpha = [](const Sprite& sprite) { return sprite.GetAlpha(); };
    const Reader green = [](const Sprite& sprite) { return sprite.GetColor().g; };
    const Reader degrees = [](const Sprite& sprite) { return RadiansToDegrees(sprite.GetRotation()); };
    const Reader radians = [](const Sprite& sprite) { return sprite.GetRotation(); };
    const Reader scaleX = [](const Sprite& sprite) { return sprite.GetScaleX(); };
    const Reader scaleY = [](const Sprite& sprite) { return sprite.GetScaleY(); };
    const Reader skewY = [](const Sprite& sprite) { return sprite.GetSkewY(); };
    const Reader clipWidth = [](const Sprite& sprite) { return sprite.GetClipShape()->GetRect()->width; };

    const struct
    {
        const char* steps;
        int ms;
        Reader read;
        float expected;
    } cases[] = {
        {"{alpha = 0, duration = 100, style = 'easeIn'}", 50, alpha, 0.6f},
        {"{color = {r = 1, g = 0, b = 0}, duration = 100}", 25, green, 0.75f},
        {"{color = 'red', duration = 100}", 100, alpha, 0.8f},
        {"{color = {0.4, 1, 0, 0}, duration = 100}", 50, alpha, 0.6f},
        {"{color = 'red', duration = 0}", 1, green, 0},
        {"{color = 'red', duration = 0}", 1, alpha, 0.8f},
        {"{rotation = 90, duration = 100}", 50, degrees, 45},
        {"{rotation = 90, duration = 10}, {dRotation = 30, duration = 100}", 60, degrees, 105},
        {"{rotation = 90, duration = 10}, {dRotation = 30, duration = 0}", 60, degrees, 30},
        {"{rotation = 'clockwise', duration = 100}", 125, degrees, 90},
        {"{rotation = 'back', duration = 100}", 25, degrees, -90},
        {"{scale = 4, scaleY = 6, duration = 100}", 50, scaleY, 4},
        {"{scalex = 4, duration = 100}", 100, scaleY, 2},
        {"{rScale = 3, duration = 100}", 100, scaleX, 6},
        {"{skew = 1, duration = 100}", 50, skewY, 0.5f},
        {"{wobble = {startRot = -1, endRot = 1}, duration = 100}", 175, radians, -0.5f},
        {"{wobble = {startRot = -1, startRotMax = 1, endRot = -1, endRotMax = 1, loops = 4}, duration = 1000}", 250,
         radians, 1},
        {"{blink = {1, 0, 100, 100}}", 225, alpha, 0.84375f},
        {"{blinkColor = {'white', 'red', 100, 200}}", 150, green, 0.25f},
        {"{blinkColor = {endColor = 'red', fadeIn = 100}}", 50, alpha, 0.8f},
        {"{clip = {0, 0, 40, 40}, duration = 10}, {clip = {w = 80}, duration = 100}", 60, clipWidth, 60},
        {"{blinkColor = {fadeIn = 100, fadeOut = 100, loops = 2}, clip = {0, 0, 40, 40}}", 100, clipWidth, 10},
    };
    for (const auto& [steps, ms, read, expected] : cases)
    {
        const Sprite& sprite = Play(steps, "alpha = 0.8, scale = 2");
        Advance(ms);
        EXPECT_NEAR(read(sprite), expected, 0.001) << steps;
    }
}

TEST_F(SpriteModifiersTest, NextStepStartsWhenTheRepeatsAreOver)
{
    const std::pair<const char*, int> cases[] = {
        {"{blink = {1, 0, 200, 200, 100, 100, 2}}", 1100},
        {"{wobble = {loops = 4, durationOfOneWobble = 100}}", 400},
        {"{wobble = {loops = 4, durationOfOneWobble = 100}, clip = {}}", 400},
        {"{blink = {1, 0, 100, 100, 0, 50, 2}, clip = {}}", 500},
        {"{startFrame = 1, endFrame = 2}", 80},
        {"{delay = 10}, {blink = {}}", 10},
        {"{delay = 10}, {frameTime = -5}", 10},
    };
    for (const auto& [steps, ms] : cases)
    {
        Play(steps);
        Advance(ms - 1);
        EXPECT_FALSE(HasEnded()) << steps;
        Advance(1);
        EXPECT_TRUE(HasEnded()) << steps;
    }
}

TEST_F(SpriteModifiersTest, FrameRunsShowTheirFramesInOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{frame = 2}", "2222222222"},
        {"{frameTime = 40}", "0123012301"},
        {"{frameTime = 40, direction = 'backward', loops = 2}", "3210321000"},
        {"{startFrame = 0, loops = 2}", "0123012333"},
        {"{startFrame = 0, loops = 'forever', type = 'pingpong'}", "0123210123"},
        {"{startFrame = 1, loops = 2, type = 'pingpong'}", "1232111111"},
        {"{startFrame = 20, endFrame = -3}", "3011111111"},
        {"{startFrame = -20, endFrame = 1, frameTime = 0}", "1111111111"},
    };
    for (const auto& [steps, expected] : cases)
    {
        const Sprite& sprite = Play(steps);
        std::string shown;
        for (Frame(1); shown.size() < std::strlen(expected); Frame(40))
            shown += std::to_string(sprite.GetFrame());
        EXPECT_EQ(shown, expected) << steps;
    }
}

TEST_F(SpriteModifiersTest, FrameRunIsScriptableAndEndsRightWhenCompletedUnstarted)
{
    Sprite& sprite = AddToScene<Sprite>("Sprite", "{image = 'frames'}", "sprite");
    Run("QV.animTree:add{class = 'ModifierFrame', client = sprite, frameTime = 50, loopCount = 1, "
        "frameDirection = 'backward'}");
    Advance(50);
    EXPECT_EQ(sprite.GetFrame(), 2);

    ModifierFrame::Create(sprite, 50, 1, ModifierFrame::Backward)->Finish();
    EXPECT_EQ(sprite.GetFrame(), 0);
    EXPECT_EQ(ModifierFrame::Create(scene, 50, 1)->Tick(16), 16);
}

TEST_F(SpriteModifiersTest, BlinkDrivesAllItsTargetsUntilTheLastOneDies)
{
    SmartPtr<Sprite> first = MakeSmart<Sprite>();
    SmartPtr<Sprite> second = MakeSmart<Sprite>();
    const auto blink = CreateBlinkColorModifier(first, Color::White, Color::Black, 100, 100);
    blink->AddTarget(second);
    animTree->Add(blink);
    Advance(25);
    EXPECT_EQ(first->GetColor().r, 0.75f);

    first.Reset();
    Advance(25);
    EXPECT_EQ(second->GetColor().r, 0.5f);
    EXPECT_FALSE(blink->IsCancelled());
    second.Reset();
    EXPECT_TRUE(blink->IsCancelled());
}

TEST_F(SpriteModifiersTest, BlinkThatFinishesAtItsEndTakesOneMoreFade)
{
    const auto blink = ModifierBlink::Create(nullptr, 0.25f, 0.75f, 100, 50, 0, 0, 1, false);
    EXPECT_EQ(blink->Tick(249), Modifier::Running);
    EXPECT_EQ(blink->Tick(200), 199);
    EXPECT_EQ(blink->GetCurrentAlpha(), 0.75f);
}

TEST_F(SpriteModifiersTest, LayerColourChangesOneLayerOfALabelAndIgnoresOtherNodes)
{
    Label& label = AddToScene<Label>("Label");
    label.SetLayerAlpha(0.5f, 1);
    animTree->Add(MakeModifier<ModifierLayerColor>(label, Color::Black, 1, 100));
    animTree->Add(MakeModifier<ModifierLayerColor>(AddToScene<Sprite>("Sprite"), Color::Black, 1, 100));
    Advance(25);

    EXPECT_EQ(label.GetLayerColor(0), Color::White);
    EXPECT_EQ(label.GetLayerColor(1), Color(0.5f, 0.75f, 0.75f, 0.75f));
}

TEST_F(SpriteModifiersTest, SpinnerCountsAtItsIntervalAndEndsOnTheTarget)
{
    Label& label = AddToScene<Label>("Label");
    const auto up = animTree->Add(CreateNumberSpinner(label, 0, 2000, 1000));
    Advance(250);
    EXPECT_EQ(label.GetText(), "500");
    Frame(5000);
    EXPECT_EQ(label.GetText(), "2,000");
    EXPECT_TRUE(up->IsFinished());

    const auto down = MakeModifier<ModifierNumberSpinner>(label, 4000, 0, 1000, 500);
    down->SetAffixes("$", "!");
    down->SetFormat(ModifierNumberSpinner::Format::Plain);
    animTree->Add(down);
    Advance(499);
    EXPECT_EQ(label.GetText(), "$4000!");
    Advance(1);
    EXPECT_EQ(label.GetText(), "$2000!");
    scene->ReleaseChildren();
    EXPECT_TRUE(down->IsCancelled());

    EXPECT_EQ(std::make_shared<ModifierNumberSpinner>(0, 10, 100, 0)->Tick(50), Modifier::Running);
}

} // namespace
} // namespace QV
