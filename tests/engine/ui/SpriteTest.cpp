#include "engine/ui/Sprite.h"

#include "engine/graphics/Image.h"
#include "engine/ui/Layer.h"
#include "tests/engine/ui/support/UiTest.h"

namespace QV
{
namespace
{

using Testing::IsNear;

class SpriteTest : public UiTest
{
protected:
    SmartPtr<Sprite> AddSprite(LuaText description) { return Add<Sprite>("Sprite", description, "s"); }
};

class CommandReceiver : public Sprite
{
public:
    bool HandleCommand(const utf8string& command, BaseObject* /*sender*/) override
    {
        CallHook("onNativeCommand", command);
        return true;
    }
};

TEST_F(SpriteTest, WithoutASizeItHasNoBoundsAndIsNeverHit)
{
    const auto sprite = AddSprite("{image = 'missing'}");
    for (const PointF size : {PointF(0, 0), PointF(0.0005f, 0), PointF(40, 0)})
    {
        sprite->SetSize(size.x, size.y);
        EXPECT_TRUE(sprite->GetBoundingRect({}).IsEmpty());
        EXPECT_FALSE(sprite->IsInside(0, 0));
    }
}

TEST_F(SpriteTest, FramesAreNotClampedUntilTheImageChanges)
{
    const auto sprite = AddSprite("{image = 'frames', section = 'default', currentFrame = 2}");
    Draw();
    EXPECT_THAT(PixelAt(5, 5), IsColor(Color::Blue));

    Run("s.frame = 9");
    Draw();
    EXPECT_THAT(PixelAt(5, 5), IsColor(Color::Black));
    Run("s.image = s.image");
    EXPECT_EQ(sprite->GetFrame(), 9);

    Run("s.image = nil; s.frame = 7; s.resetFrameOnSetImage = false; s.image = 'frames'");
    EXPECT_EQ(sprite->GetFrame(), 3);
    Run("s.resetFrameOnSetImage = true; s.image = 'halves'");
    EXPECT_EQ(sprite->GetFrame(), 0);
}

TEST_F(SpriteTest, ANamedAnchorFollowsTheImageSizeUntilTheImageIsTiled)
{
    const auto sprite = AddSprite("{x = 50, y = 50, anchor = 'center', image = 'frames'}");
    sprite->SetImageById("halves");
    EXPECT_EQ(sprite->GetTopLeft(), PointF(40, 45));

    sprite->StretchToSize(80, 20);
    EXPECT_EQ(sprite->GetTileRect(), RectF(0, 0, 4, 2));
    sprite->SetImageById("frames");
    EXPECT_EQ(sprite->GetSize(), PointF(80, 20));
}

TEST_F(SpriteTest, AnAnchorGivenAgainTakesItsRounding)
{
    const struct
    {
        const char* change;
        bool rounded;
        PointF anchor;
        PointF pivot;
    } cases[] = {
        {"s.anchor = 'center'; s.anchor = {type = 'center', roundDown = false}", false, {50.5f, 25.5f}, {50.5f, 25.5f}},
        {"s:setAnchor('bottom'); s:setAnchor{type = 'bottom', roundDown = false}", false, {50.5f, 51}, {50.5f, 51}},
        {"s.anchor = 'right'; s:setup{anchor = {type = 'right', roundDown = false}}",
         false,
         {101, 25.5f},
         {101, 25.5f}},
        {"s.pivot = 'center'; s.pivot = {type = 'center', roundDown = false}", true, {0, 0}, {50.5f, 25.5f}},
    };
    for (const auto& [change, rounded, anchor, pivot] : cases)
    {
        const auto sprite = AddSprite("{width = 101, height = 51}");
        Run(change);
        EXPECT_EQ(Eval("s.anchor.roundDown").ToBool(), rounded) << change;
        EXPECT_EQ(sprite->GetAnchor().GetPoint(), anchor) << change;
        EXPECT_EQ(sprite->GetPivot().GetPoint(), pivot) << change;
    }
}

TEST_F(SpriteTest, HitTestAndConversionsHonourEveryTransform)
{
    Add<Layer>("Layer", R"({x = 100, y = 100, scale = 2, children = {
        {class = 'Sprite', name = 'box', x = 10, width = 40, height = 20, anchor = 'center', rotation = 90,
         flip = 'horizontal'}}})");
    const Sprite& box = *scene->FindChild<Sprite>("box");

    EXPECT_TRUE(box.IsInside(102, 62));
    EXPECT_FALSE(box.IsInside(98, 100));
    EXPECT_FALSE(box.IsInside(120, 142));
    // The flip puts the image's left edge at the bottom once the box is turned.
    EXPECT_THAT(box.ToGlobal(0, 0), IsNear(PointF(140, 140)));
    EXPECT_THAT(box.ToLocal(140, 140), IsNear(PointF(0, 0)));

    const Bounds bounds = box.GetBoundsInAncestor(false, true, nullptr);
    EXPECT_THAT(PointF(bounds.left, bounds.top), IsNear(PointF(100, 60)));
    EXPECT_THAT(PointF(bounds.right, bounds.bottom), IsNear(PointF(140, 140)));
}

TEST_F(SpriteTest, RelocatingTheAnchorOrPivotLeavesThePictureInPlace)
{
    const auto sprite = AddSprite("{x = 10, y = 10, width = 100, height = 40, children = {{class = 'Sprite', x = 5}}}");
    Run("s:relocateAnchorWithChildren('center')");
    EXPECT_EQ(sprite->GetLocation(), PointF(60, 30));
    EXPECT_EQ(sprite->GetTopLeft(), PointF(10, 10));
    EXPECT_EQ(sprite->GetFirstChild()->GetScreenLocation(), PointF(15, 10));

    Run("s.rotation = 30; s.scale = 2");
    const PointF corner = sprite->GetScreenBottomRight();
    Run("s:relocatePivot('bottomLeft')");
    EXPECT_THAT(sprite->GetScreenBottomRight(), IsNear(corner));
    EXPECT_NE(sprite->GetLocation(), PointF(60, 30));
}

TEST_F(SpriteTest, PropertiesTakeWhatFitsAndIgnoreTheRest)
{
    const struct
    {
        const char* change;
        const char* holds;
    } cases[] = {
        {"s.rotation = 90", "math.abs(s:getRotation() - 90) < 1e-4"},
        {"s.scale = 2; s.scale = {x = 3}; s.scale = 'big'", "s.scaleX == 3 and s.scale.y == 2"},
        {"s:setScale(2, 3)", "s.scaleX == 2 and s.scaleY == 3"},
        {"s.skew = {0.5, 0.25}; s.skew = 5", "s.skew.x == 0.5 and s.skewY == 0.25"},
        {"s.skewX = 1; s.skew = 0", "s.skewX == 0"},
        {"s.color = {r = 0}; s.color = {a = 0.5}", "s.alpha == 0.5 and s.color.r == 0 and s.color.g == nil"},
        {"s:setBlendMode('additive'); s.blendMode = 'odd'", "s:getBlendMode() == 'additive'"},
        {"s.anchor = 'bottom'; s.anchor = nil", "s.anchor.type == 'bottom' and s.anchor.y == 10 and s.top == -10"},
        {"s.image = 5", "s.frameCount == 4 and s.width == 10"},
        {"s.image = nil", "s.frameCount == 1 and s.width == 0 and s.imageFrame == nil"},
        {"s:showLastFrame()", "s.frame == 3"},
        {"s.image = other.image", "s.image == other.image and s.width == 20"},
        {"s.imageFrame = other.imageFrame", "s.frameCount == 4 and s.width == 20"},
        {"s.tooltip = 'Hello'", "s:getTooltip() == 'Hello'"},
        {"s:setFlipVertical(true)", "s.flipVertical and not s:isFlipHorizontal()"},
    };
    Add<Sprite>("Sprite", "{image = 'halves'}", "other");
    for (const auto& [change, holds] : cases)
    {
        AddSprite("{image = 'frames'}");
        Run(change);
        EXPECT_TRUE(Eval(holds).ToBool()) << change;
    }
}

TEST_F(SpriteTest, AnImageThatAScriptKeptTooLongCountsAsNone)
{
    const auto sprite = AddSprite("{}");
    sprite->SetImage(std::make_shared<Image>(*resources.GetImage("frames")));
    Run("kept, keptFrame = s.image, s.imageFrame; s.image = 'halves'");

    Run("s.imageFrame = keptFrame");
    EXPECT_EQ(sprite->GetImageFrame(), nullptr);
    Run("s.image = kept");
    EXPECT_EQ(sprite->GetImage(), nullptr);
}

TEST_F(SpriteTest, SetupKeysWithAMeaningOfTheirOwnApplyOnce)
{
    Run("texts = {TIP = 'A hint'}");
    const auto sprite = AddSprite(R"({width = 100, height = 100, anchor = 'center', anchorOffset = {5, 5},
                                      alpha = 0.5, color = {a = 0.1, r = 0}, tooltip = 'TIP'})");
    EXPECT_EQ(sprite->GetAnchorOffset(), PointF(55, 55));
    EXPECT_EQ(sprite->GetColor(), Color(0.5f, 0, 1, 1));
    EXPECT_EQ(sprite->GetTooltip(), "A hint");
}

TEST_F(SpriteTest, FrameTimeRunsThroughTheFramesUntilItIsStopped)
{
    const auto sprite = AddSprite("{image = 'frames', frameTime = 100, frameDirection = 'backward'}");
    Advance(150);
    EXPECT_EQ(sprite->GetFrame(), 2);
    Advance(300);
    EXPECT_EQ(sprite->GetFrame(), 3);

    Run("s:setup{frameTime = 0}");
    Advance(100);
    EXPECT_EQ(sprite->GetFrame(), 3);
}

TEST_F(SpriteTest, ASerializedSpriteIsSetUpAlike)
{
    const auto sprite = AddSprite("{x = 3, image = 'frames', currentFrame = 1, width = 30, anchor = 'right'}");
    LuaVar saved = lua.NewTable();
    sprite->Serialize(saved);
    EXPECT_TRUE(saved["autoSize"].IsNil());

    const auto twin = factory.CreateObjectFromDescription<Sprite>(saved);
    EXPECT_EQ(twin->GetImageFrame(), sprite->GetImageFrame());
    EXPECT_EQ(twin->GetTopLeft(), PointF(-27, -5));
}

TEST_F(SpriteTest, ACopySharesTheTooltipTextUntilItDropsIt)
{
    const auto sprite = AddSprite("{image = 'frames'}");
    sprite->SetTooltip("first");
    const auto copy = MakeSmart<Sprite>(*sprite);
    EXPECT_EQ(copy->GetSize(), PointF(10, 10));

    copy->SetTooltip("second");
    copy->SetTooltip("");
    EXPECT_EQ(sprite->GetTooltip(), "second");
    EXPECT_FALSE(copy->HasTooltip());
}

TEST_F(SpriteTest, AHandlerGetsTheTargetAndMayReleaseItsSprite)
{
    Sprite* sprite = AddSprite(R"({target = 5, onPoke = function(self, target)
        self.parent:releaseChildren()
        seen = self.width + target
    end})")
                         .Get();
    sprite->CallLuaHandler("onNothing");
    sprite->CallLuaHandler("onPoke");
    EXPECT_TRUE(Eval("seen == 5 and s.__deleted").ToBool());
}

TEST_F(SpriteTest, ButtonsWithoutAHandlerSendTheirNameToTheSpriteWhileItLives)
{
    auto receiver = MakeSmart<CommandReceiver>();
    receiver->Setup(Eval(R"({
        handleCommand = function(self, command, sender) heard = 'script:' .. command .. ':' .. sender.tag end,
        onNativeCommand = function(self, command) heard = heard .. ' native:' .. command end,
        children = {{class = 'Button', name = 'own', onClick = function() heard = 'own' end},
                    {class = 'Layer', children = {{class = 'Button', name = 'plain', tag = 7}}}}})"));
    receiver->ApplyToSubtree(receiver.Get());
    const SmartPtr<Sprite> plain = receiver->FindChild<Sprite>("plain");

    plain->CallLuaHandler("onClick");
    EXPECT_EQ(Eval("heard").ToString(), "script:plain:7 native:plain");
    receiver->FindChild<Sprite>("own")->CallLuaHandler("onClick");
    EXPECT_EQ(Eval("heard").ToString(), "own");

    receiver.Reset();
    plain->CallLuaHandler("onClick");
    EXPECT_EQ(Eval("heard").ToString(), "own");
}

} // namespace
} // namespace QV
