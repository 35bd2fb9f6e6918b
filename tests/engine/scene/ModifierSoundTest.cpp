#include "engine/scene/modifiers/ModifierSound.h"

#include "engine/scene/SoundNode.h"
#include "engine/sound/SoundClasses.h"
#include "engine/sound/SoundManager.h"
#include "tests/engine/core/support/FakeGameWindow.h"
#include "tests/engine/io/support/IoTest.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"
#include "tests/engine/scene/support/SceneTest.h"

namespace QV
{
namespace
{

// A base of its own, so that the audio outlives the trees and the resources.
struct Speakers
{
    bool IsSounding() const { return loopback.Listen().Level() > 0.01f; }

    Testing::FakeGameWindow window;
    Testing::Loopback loopback;
    SoundManager manager{nullptr};
};

class ModifierSoundTest : public Speakers, public WithScene<IoTest>
{
protected:
    ModifierSoundTest()
    {
        RegisterSoundClasses(factory);
        content.Write("tone.ogg", Testing::ReadMedia("tone1000.ogg"));
        AddResources("['tone.ogg'] = {class = 'Sound', id = 'tone', sections = 'default'}");
        AddToScene("GameNode", "{}", "node");
    }

    void Play(const std::string& keys)
    {
        Run("group = node:beginAnimation() node:addSequentialAnimation(1, {sound = 'tone', " + keys + "})");
    }
};

TEST_F(ModifierSoundTest, WaitHoldsTheNextStepForTheLengthOfTheSound)
{
    Play("wait = true");
    Run("node:addSequentialAnimation(2, {x = 1})");
    Advance(950);
    EXPECT_TRUE(IsSounding());
    EXPECT_EQ(Eval("node.x").ToInt(), 0);
    Advance(100);
    EXPECT_EQ(Eval("node.x").ToInt(), 1);
}

TEST_F(ModifierSoundTest, OnlyALoopThatIsWaitedForEndsWithItsStep)
{
    for (const char* ending : {"node:cancelAnimations()", "QV.cancelAnimation(group)", "QV.completeAnimation(group)"})
    {
        Play("loop = true, wait = true");
        Frame();
        loopback.Listen(1100);
        EXPECT_TRUE(IsSounding()) << ending;
        Run(ending);
        Frame();
        EXPECT_FALSE(IsSounding()) << ending;
    }

    Play("loop = true");
    Frame();
    EXPECT_TRUE(Eval("group.__deleted"));
    loopback.Listen(1100);
    EXPECT_TRUE(IsSounding());
}

TEST_F(ModifierSoundTest, CompletingPlaysAPendingSoundAndCancellingDoesNot)
{
    Play("");
    Run("node:cancelAnimations() QV.completeAnimations()");
    EXPECT_FALSE(IsSounding());
    Play("");
    Run("QV.completeAnimations()");
    EXPECT_TRUE(IsSounding());
}

TEST_F(ModifierSoundTest, LoopsThroughASoundNodeUntilCancelled)
{
    ModifierSound step(std::shared_ptr<Sound>(), 1, 0, 1, ModifierSound::LoopUntilCancelled);
    step.SetSoundNode(MakeSmart<SoundNode>(resources.GetSound("tone")));
    EXPECT_LT(step.Tick(5000), 0);
    EXPECT_TRUE(IsSounding());
    step.SetCancelled(true);
    EXPECT_FALSE(IsSounding());
}

TEST_F(ModifierSoundTest, AMissingSoundHoldsNothingUp)
{
    ModifierSound step(utf8string("missing"), 1, 0, 1, ModifierSound::LoopUntilCancelled);
    EXPECT_EQ(step.Tick(16), 16);
    EXPECT_TRUE(step.IsFinished());
}

} // namespace
} // namespace QV
