#include "source/cm/world/sprite/SpriteExt.h"

#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/NodeOnScreen.h"
#include "source/cm/world/NodeSound.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class SpriteExtTest : public LevelTest
{
protected:
    SpriteExtTest()
    {
        AddImage("icon:gamescene", {120, 60}, "cols = 3");
        AddImage("cat_grey_sit", {80, 40}, "cols = 2");
        AddImage("cat_shadow", {80, 10}, "cols = 2");
    }

    SpriteExt& AddBox(const std::string& name, const std::string& fields = {})
    {
        if (!game.IsRunning())
            LoadLevel();
        return Add<SpriteExt>("{class = 'SpriteExt', name = '" + name + "', baseAnimation = 'box', " + fields + "}");
    }

    /// From the back to the front.
    static std::string DrawOrder()
    {
        std::string names;
        for (const SmartPtr<GameNode>& node : GetCurrentLevel()->GetGameLayer()->GetChildren())
            names += node->GetName().str();
        return names;
    }
};

TEST_F(SpriteExtTest, KeepsItsPlaceByWorldFloor)
{
    AddBox("b", "y = 200");
    AddBox("c", "y = 300");
    AddBox("a", "y = 100");
    EXPECT_EQ(DrawOrder(), "abc");

    const std::pair<const char*, const char*> steps[] = {
        {"a.y = 250", "bac"},
        {"b.y = 900", "acb"},
        {"b.y = 250", "bac"},
        {"c.floor = -100", "cba"},
        {"a.anchor = 'bottom'", "acb"},
        {"b.baseAnimation = 'cat_grey_sit' b.shadowResource = 'no_shadow'", "abc"},
        {"a.fixedFloor = true a.y = 1000", "abc"},
    };
    for (const auto& [script, order] : steps)
    {
        Run(script);
        EXPECT_EQ(DrawOrder(), order) << script;
    }
    EXPECT_EQ(Number("a.worldFloor"), 250);
    EXPECT_EQ(AddBox("d", "y = 50, floor = 5, fixedFloor = true").GetWorldFloor(), 155);
}

TEST_F(SpriteExtTest, HitTestTakesTheFrameTheOverheadOrTheScript)
{
    const SpriteExt& box = AddBox("box", "x = 100, y = 200, overheadId = 'icon'");
    game.RunFor(500);
    EXPECT_TRUE(box.IsInside(199, 299));
    EXPECT_FALSE(box.IsInside(200, 299));
    EXPECT_TRUE(box.IsInside(90, 150));
    EXPECT_TRUE(IsTrue("box:isInside(150, 250)"));

    const SpriteExt& inverted =
        AddBox("other", "isInside = function(self, x, y) return not self:def_isInside(x, y) end");
    EXPECT_FALSE(inverted.IsInside(50, 50));
    EXPECT_TRUE(inverted.IsInside(500, 50));
}

TEST_F(SpriteExtTest, ATrimmedFrameIsHitWhereItIsDrawn)
{
    AddImage("arm", {20, 20}, "f = {{x = 0, y = 0, w = 20, h = 20, rx = 70, ry = 10, ow = 100, oh = 100}}");
    SpriteExt& arm = AddBox("arm", "baseAnimation = 'arm'");

    const PointF places[] = {{80, 20}, {20, 20}, {20, 80}};
    for (const PointF& drawnAt : places)
    {
        arm.SetFlipHorizontal(drawnAt.x < 50);
        arm.SetFlipVertical(drawnAt.y > 50);
        for (const PointF& place : places)
        {
            EXPECT_EQ(game.PixelAt(place) == Color::Red, place == drawnAt) << place.x << ", " << place.y;
            EXPECT_EQ(arm.IsInside(place.x, place.y), place == drawnAt) << place.x << ", " << place.y;
        }
    }
}

TEST_F(SpriteExtTest, TheOverheadFollowsIsReplacedAndGoesWithItsSprite)
{
    SpriteExt& box = AddBox("box", "x = 300, y = 400, anchor = 'bottom', overheadFrameTime = 100");
    Run("box:createOverhead('icon') box.x = 320");
    const WeakPtr<SpriteExt> first = box.GetOverhead();
    EXPECT_EQ(first.Get()->GetParent(), GetCurrentLevel()->GetSystemLayer());
    EXPECT_EQ(first.Get()->GetLocation(), PointF(320, 295));
    EXPECT_EQ(first.Get()->GetScaleX(), 0);
    game.RunFor(480);
    EXPECT_EQ(first.Get()->GetScale(), PointF(1, 1));
    EXPECT_EQ(first.Get()->GetFrame(), 1);

    Run("box:createOverhead{'icon', doPop = 'always'}");
    const WeakPtr<SpriteExt> second = box.GetOverhead();
    game.RunFor(250);
    EXPECT_FALSE(first.IsExpired());
    EXPECT_EQ(second.Get()->GetScaleX(), 0);
    game.RunFor(500);
    EXPECT_TRUE(first.IsExpired());

    Run("box.overheadFloor = 30 box.overheadPosition = {10, -50} box:createOverhead('box:test')");
    const WeakPtr<SpriteExt> third = box.GetOverhead();
    game.Step();
    EXPECT_TRUE(second.IsExpired());
    EXPECT_TRUE(third.Get()->IsInGameLayer());
    EXPECT_EQ(third.Get()->GetScaleX(), 1);
    EXPECT_EQ(third.Get()->GetLocation(), PointF(330, 350));
    EXPECT_EQ(third.Get()->GetWorldFloor(), 380);

    box.SetObsolete(true);
    game.Step(2);
    EXPECT_TRUE(third.IsExpired());
}

TEST_F(SpriteExtTest, AnOverheadWhosePreferredParentIsGoneShowsInTheSystemLayer)
{
    SpriteExt& holder = AddBox("holder");
    const SpriteExt& box = AddBox("box", "overheadParent = holder, overheadId = 'icon'");
    EXPECT_EQ(box.GetOverhead()->GetParent(), &holder);

    holder.SetObsolete(true);
    game.Step();
    Run("box.x = 10 box:createOverhead('icon')");
    EXPECT_EQ(box.GetOverhead()->GetParent(), GetCurrentLevel()->GetSystemLayer());
}

TEST_F(SpriteExtTest, BlinksAndComesBack)
{
    SpriteExt& box = AddBox("box");
    box.StartBlinkDefault();
    EXPECT_TRUE(game.RunUntil([&] { return box.GetAlpha() < 0.2f; }, 300));
    game.RunFor(1000);
    EXPECT_EQ(box.GetAlpha(), 1);
}

TEST_F(SpriteExtTest, TheShadowIsFoundByAShorterNameAndFollows)
{
    SpriteExt& cat = AddBox("cat", "x = 100, y = 200, anchor = 'bottom', shadowAlpha = 0.5");
    EXPECT_EQ(cat.GetShadow(), nullptr);

    Run("cat.baseAnimation = 'cat_grey_sit' cat.y = 260 cat.currentFrame = 1");
    const WeakPtr<SpriteExt> shadow = cat.GetShadow();
    ASSERT_FALSE(shadow.IsExpired());
    EXPECT_EQ(shadow.Get()->GetAnimationFull(), "cat_shadow");
    EXPECT_EQ(shadow.Get()->GetLocation(), PointF(100, 260));
    EXPECT_EQ(shadow.Get()->GetFrame(), 1);
    EXPECT_EQ(shadow.Get()->GetAlpha(), 0.5f);
    EXPECT_EQ(shadow.Get()->GetSibling(), &cat);
    cat.SetVisible(false);
    EXPECT_FALSE(shadow.Get()->IsVisible());

    Run("cat.shadowResource = 'cat_grey_shadow'");
    game.Step();
    EXPECT_TRUE(shadow.IsExpired());
}

TEST_F(SpriteExtTest, CarriesOneParticleEffectThatOutlastsItsParticles)
{
    content.Write("fx.pyro", Testing::MakeParticleFile(R"(
        [[emitter]]
        name = "nothing"
        [[emitter]]
        name = "puff"
        layer = [{shape = "square", burst = 3, life = 0.2, size = 6}]
    )"));
    AddResource("{class = 'Pyro', id = 'fx', sections = 'particles', file = 'fx.pyro'}");
    const SpriteExt& box = AddBox("box", "effect = 'fx', section = 'particles', effectName = 'puff', "
                                         "effectAutoPlay = false, effectPos = {5, 6}");
    const WeakPtr<ParticleEffect> effect = box.GetEffect();
    ASSERT_EQ(box.GetChildren().size(), 1u);
    EXPECT_EQ(effect.Get()->GetLocation(), PointF(5, 6));
    EXPECT_FALSE(effect.Get()->IsPlaying());

    Run("box.effectEnabled = true");
    game.RunFor(100);
    EXPECT_EQ(effect.Get()->GetParticleCount(), 3);
    game.RunFor(600);
    EXPECT_EQ(effect.Get()->GetParent(), &box);

    Run("box.effect = 'fx:particles'");
    game.Step();
    EXPECT_TRUE(effect.IsExpired());
    EXPECT_EQ(box.GetEffect()->GetEmitterName(), "nothing");
}

TEST_F(SpriteExtTest, ALoopIsPannedReplacedAndEndsWithItsSprite)
{
    const Testing::Loopback output;
    content.Write("hum.mp3", Testing::ReadMedia("tone440.mp3"));
    AddResource("{class = 'Sound', id = 'hum', sections = 'test', file = 'hum.mp3'}");
    SpriteExt& box = AddBox("box");

    Run("box:loopSample('hum')");
    const Testing::Recording atTheLeftEdge = output.Listen();
    EXPECT_GT(atTheLeftEdge.Left(), 2 * atTheLeftEdge.Right());
    Run("box:loopSample{'hum', pitch = 2}");
    EXPECT_NEAR(output.Listen().Frequency(), 880, 20);

    box.SetObsolete(true);
    game.Step();
    EXPECT_LT(output.Listen().Level(), 0.001f);
}

TEST_F(SpriteExtTest, TimedValuesLeaveNoTraceWhenTheyExpire)
{
    const struct
    {
        const char* add;
        std::array<float, 3> amounts;
        /// A base of 10 with all three, then after each expiry.
        std::array<float, 4> values;
    } cases[] = {
        {"addTimedMultiplier", {2, 1.5f, 3}, {90, 45, 30, 10}}, {"addTimedMultiplier", {0, 2, 3}, {0, 60, 30, 10}},
        {"addTimedMultiplier", {2, 2, 0.5f}, {20, 10, 5, 10}},  {"addTimedAdder", {-2, -3, -1}, {4, 6, 9, 10}},
        {"addTimedAdder", {1, -4, 4}, {11, 10, 14, 10}},
    };

    for (const auto& [add, amounts, values] : cases)
    {
        SpriteExt& box = AddBox("box", "values = {speed = 10}");
        for (int i = 0; i < 3; ++i)
            box.GetLuaTable().CallMethod(add, std::to_string(i), Eval("{speed = " + std::to_string(amounts[i]) + "}"),
                                         100);
        for (const float value : values)
        {
            EXPECT_FLOAT_EQ(box.CalcValue("speed", 0), value) << add << " " << amounts[0] << ", " << amounts[1];
            box.Tick(100);
        }
    }

    Run("box:addTimedAdder('tea', {speed = 5}, 100) box:addTimedAdder('tea', {speed = 5}, 400)");
    EXPECT_TRUE(IsTrue("box:calcValue('speed') == 15 and box:getTimedAdderDuration('tea') == 500"));
    EXPECT_TRUE(IsTrue("box:calcValue('unknown') == 0 and box:calcValue{'unknown'} == 1"));
}

TEST_F(SpriteExtTest, MistypedKeysAndMissingResourcesChangeNothing)
{
    const SpriteExt& box = AddBox("box", "defaultFrameTime = 80, floaterPosition = 'up', overheadId = 'missing', "
                                         "effect = 'missing', hintDialogPosition = 3, initialVisible = 0");
    Run("box:playAnimation(5) box:setAppearance('x') box:createOverhead{} box:playSample{} box:loopSample('missing') "
        "box:addTimedAdder('a', {}, 5) box:startEffect() box:removeOverhead()");
    game.RunFor(500);

    EXPECT_TRUE(box.IsVisible());
    EXPECT_EQ(box.GetAnimationFull(), "box");
    EXPECT_EQ(box.GetFloaterPosition(), PointF(50, 50));
    EXPECT_FALSE(box.HasTimedAdder("a"));
}

TEST_F(SpriteExtTest, PanAndVisibilityFollowThePlaceOnScreen)
{
    SpriteExt& box = AddBox("box");
    for (const auto& [x, pan, onScreen] : {std::tuple(-50, -0.85f, false), {1024, 0, true}, {2048, 0.85f, true}})
    {
        box.SetX(x);
        EXPECT_NEAR(GetPanAtNode(&box), pan, 1e-5) << x;
        EXPECT_EQ(IsNodeOnScreen(box), onScreen) << x;
    }
}

} // namespace
