#include "source/cm/effects/BonusFloater.h"

#include "engine/scene/AnimTree.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/effects/FloaterSequence.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class ScoringLevel : public FixtureLevel
{
public:
    bool HasShifts() const override { return true; }
    GameNode* GetScoreTarget() const override { return FindChild("scoreTarget"); }
};

class BonusFloaterTest : public LevelTest
{
protected:
    void RegisterClasses(ObjectFactory& factory) override { factory.Register<ScoringLevel>("ScoringLevel"); }

    void SetUp() override
    {
        content.Write("effects.pyro", Testing::MakeParticleFile(R"(
            [[emitter]]
            name = "trail"
            repeats = true
            layer = [{shape = "square", rate = 100, life = 0.3, size = 12}]
        )"));
        AddResource("{class = 'Pyro', id = 'effects', sections = 'particles', file = 'effects.pyro'}");
        content.Write("hum.mp3", Testing::ReadMedia("tone440.mp3"));
        AddResource("{class = 'Sound', id = 'hum', sections = 'test', file = 'hum.mp3'}");
        level = &LoadLevel("class = 'ScoringLevel'");
        display = MakeSmart<GameNode>();
        const auto target = MakeSmart<GameNode>("scoreTarget");
        target->SetLocation(1500, 100);
        level->AddChild(display.Get())->AddChild(target.Get());
        sequence = level->GetFloaterLayer()->StartSequence();
        Run("coin = {image = 'box', delay = 0, setup = {duration = 1000, minHeight = 100, maxHeight = 100, "
            "startScale = 0.5, midScale = 0.5, endScale = 0.5}}");
    }

    void TearDown() override { display.Reset(); }

    LuaVar Describe(const std::string& fields)
    {
        return Eval("{font = 'main_stroke_font:fonts@80', text = '%s', x = 500, y = 900, "
                    "fontColor = {{1, 1, 1, 0}, {1, 0.6, 0, 0}}, " +
                    fields + "}");
    }

    BonusFloater& AddFloater(const std::string& fields, int tag = 0, const ModifierPtr& start = nullptr)
    {
        const ModifierPtr& root = level->GetAnimationRoot();
        const auto floater = MakeSmart<BonusFloater>();
        next = floater->SetupFromDescription(*sequence.Get(), tag, Describe(fields), root, start ? start : root);
        return *floater;
    }

    /// The coin in flight; the target before there is one.
    GameNode& Coin() { return *display->GetLastChild(); }

    Level* level = nullptr;
    SmartPtr<GameNode> display;
    WeakPtr<FloaterSequence> sequence;
    std::weak_ptr<Modifier> next;
};

TEST_F(BonusFloaterTest, ShowsItsAmountInItsText)
{
    Run("floaters = {zeroFloaterColor = {{1, 0, 0, 1}}}");
    EXPECT_EQ(AddFloater("score = 1200, text = '+%s 5%% %s %n'").GetText(), "+1,200 5% %s %n");
    EXPECT_EQ(AddFloater("score = 5").GetLayerColor(0), Color::Yellow);
    EXPECT_EQ(AddFloater("score = 0").GetLayerColor(0), Color::Blue);
    EXPECT_EQ(AddFloater("text = 'Oops', fontColor = false").GetLayerColor(0), Color::White);
}

TEST_F(BonusFloaterTest, CountsFliesSettlesItsAmountAndGoes)
{
    const BonusFloater& floater = AddFloater("score = 20, bonusScores = {50, 100, 150}, bonus = {name = 'bonus', "
                                             "text = '+%s'}, extraText = {text = '%sx '}, extraLabelValue = 3, "
                                             "coinJump = coin");
    AddFloater("score = 9, target = 'other', coinJump = coin", 0, next.lock());
    EXPECT_EQ(level->GetScore(), 170);

    const Label& bonus = *floater.FindChild<Label>("bonus");
    for (const char* amount : {"+50", "+100", "+150"})
    {
        EXPECT_EQ(bonus.GetText(), amount);
        game.RunFor(160);
    }
    game.RunFor(700);
    game.Screenshot("floaters");
    EXPECT_EQ(level->GetSettledScore(), 0);
    EXPECT_EQ(display->GetChildren().size(), 3u);

    game.RunFor(500);
    EXPECT_EQ(level->GetSettledScore(), 170);
    game.RunFor(5500);
    EXPECT_EQ(level->GetSettledScore(), 170);
    EXPECT_TRUE(sequence.IsExpired());
    EXPECT_EQ(display->GetChildren().size(), 1u);
}

TEST_F(BonusFloaterTest, TheCoinBowsUpAndSettlesPointByPointAroundItsLanding)
{
    AddFloater("score = 7, doScale = false, coinJump = coin");
    AnimTree& animations = *AnimTree::Get();
    animations.Update(0);
    animations.Update(500);
    EXPECT_LT((Coin().GetLocation() - PointF(1000, 450)).Length(), 1);

    std::vector<int> times;
    for (int time = 501; time < 1200; ++time)
    {
        animations.Update(1);
        times.resize(level->GetSettledScore(), time);
    }
    EXPECT_THAT(times, testing::ElementsAre(900, 928, 957, 985, 1014, 1042, 1071));
    EXPECT_EQ(Coin().GetLocation(), PointF(1500, 100));
    EXPECT_FALSE(Coin().IsVisible());
}

TEST_F(BonusFloaterTest, ASharedCounterStepsThroughTheSoundsAndStaysOnTheLast)
{
    const Testing::Loopback output;
    const ModifierPtr& root = level->GetAnimationRoot();
    int counter = 1;
    const auto isHeard = [&](const std::string& sounds) {
        const LuaVar description = Describe("soundDelay = 0, sounds = " + sounds);
        MakeSmart<BonusFloater>()->SetupFromDescription(*sequence.Get(), 0, description, root, root, &counter);
        game.RunFor(50);
        return output.Listen().Level() > 0.01f;
    };

    EXPECT_FALSE(isHeard("{'', 'hum:test'}"));
    EXPECT_FALSE(isHeard("{'hum:test', '', 'hum:test'}"));
    EXPECT_TRUE(isHeard("{'', 'hum:test'}"));
}

TEST_F(BonusFloaterTest, TheTailFollowsTheCoinAndDiesOut)
{
    Run("coin.tailEffects = {'unknown', 'trail'}");
    AddFloater("score = 7, coinJump = coin, tailEffectIdx = 5");
    game.RunFor(500);
    const WeakPtr<ParticleEffect> tail = dynamic_cast<ParticleEffect*>(Coin().GetPreviousSibling());
    ASSERT_FALSE(tail.IsExpired());
    EXPECT_GT(tail.Get()->GetParticleCount(), 0);
    EXPECT_EQ(tail.Get()->GetEmitterPosition(), Coin().GetLocation());

    game.RunFor(1200);
    EXPECT_TRUE(tail.IsExpired());
}

TEST_F(BonusFloaterTest, AnItemFloaterOnlyThrowsACoinAtANodeThatStillExists)
{
    const ModifierPtr& root = level->GetAnimationRoot();
    auto gone = MakeSmart<GameNode>();
    for (GameNode* target : {level->GetScoreTarget(), gone.Get()})
    {
        MakeSmart<BonusFloater>()->SetupItemFloater(*sequence.Get(), 0, Describe("score = 5, coinJump = coin"), root,
                                                    root, nullptr, target, 600, 50, true);
    }
    gone.Reset();

    game.RunFor(700);
    EXPECT_EQ(display->GetChildren().size(), 2u);
    EXPECT_EQ(Coin().GetLocation(), PointF(1500, 100));
    EXPECT_EQ(level->GetScore(), 0);
    game.RunFor(19400);
    EXPECT_TRUE(sequence.IsExpired());
}

TEST_F(BonusFloaterTest, FloatersRiseStackGiveWayAndStayOnScreen)
{
    const BonusFloater& older = AddFloater("score = 100, doScale = false");
    const BonusFloater& newer = AddFloater("score = 200, doScale = false");
    const BonusFloater& above = AddFloater("score = 300, doScale = false, x = 1200, y = 890", 1);
    const BonusFloater& below = AddFloater("score = 400, doScale = false, x = 1210", 2);
    const BonusFloater& cornered = AddFloater("score = 500, doScale = false, x = 2040, y = 0", 3);
    AnimTree::Get()->Update(0);
    for (int i = 0; i < 50; ++i)
        level->GetFloaterLayer()->Tick(20);

    const float spacing = 0.78f * newer.GetHeight();
    EXPECT_NEAR(newer.GetY(), 810, 0.1);
    EXPECT_NEAR(older.GetY(), 810 - spacing, 0.1);
    EXPECT_NEAR(below.GetY(), 810, 0.1);
    EXPECT_NEAR(above.GetY(), 810 - spacing, 1);
    const Bounds bounds = cornered.GetBoundsInAncestor(true, true, nullptr);
    EXPECT_NEAR(bounds.right, 2048, 0.1);
    EXPECT_NEAR(bounds.top, -30, 0.1);
}

TEST_F(BonusFloaterTest, FloatersOfTwoEventsAtOneSpotGiveWay)
{
    const BonusFloater& first = AddFloater("score = 100, doScale = false");
    sequence = level->GetFloaterLayer()->StartSequence();
    const BonusFloater& second = AddFloater("score = 200, doScale = false, x = 520");
    AnimTree::Get()->Update(0);
    for (int i = 0; i < 50; ++i)
        level->GetFloaterLayer()->Tick(20);

    EXPECT_GE(std::abs(first.GetY() - second.GetY()), 0.78f * first.GetHeight() - 1);
}

TEST_F(BonusFloaterTest, TheLevelMayGoAtAnyMoment)
{
    AddFloater("score = 50, coinJump = coin");
    const WeakPtr<BonusFloater> waiting = &AddFloater("score = 50, coinJump = coin, delayBeforeFloaterStarts = 1200");
    game.RunFor(950);
    UnloadLevel();
    game.RunFor(7000);
    EXPECT_TRUE(waiting.IsExpired());
    EXPECT_TRUE(Coin().IsObsolete());
}

} // namespace
