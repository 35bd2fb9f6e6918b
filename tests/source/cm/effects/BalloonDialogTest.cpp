#include "source/cm/effects/BalloonDialog.h"

#include "engine/ui/Label.h"
#include "source/cm/level/LevelLayer.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class BalloonDialogTest : public LevelTest
{
protected:
    BalloonDialogTest()
    {
        AddImage("balloon:gamescene", {90, 90}, "borderLeft = 30, borderRight = 30, borderTop = 30, borderBottom = 30",
                 Color::Blue);
        const auto arrow = [](int x, int y) { return std::abs(x - 30) < 100 - y ? Color::Blue : Color(0.0f); };
        AddImage("balloon_pointer1:gamescene", Testing::Picture(60, 100, arrow));
        AddImage("balloon_thin:gamescene", {90, 90},
                 "borderLeft = 10, borderRight = 10, borderTop = 10, borderBottom = 10");
        AddImage("spike:gamescene", {20, 200});
        AddScript(R"(
            defaultMessageBalloonWidth = 400
            texts.SHORT = "Hello!"
            texts.SHORT_gold = "Hello, gold!"
            texts.LONG = string.rep("The soup of the day is getting cold. ", 4)
            message = {class = "Label", name = "message", font = "main_font:fonts@40", anchor = "top",
                       align = "center", wrapStyle = "word", maxWidth = 400}
            tip = {class = "Sprite", name = "tip"}
        )");
        LoadLevel();
    }

    BalloonDialog& Show(const std::string& fields, PointF target)
    {
        auto& balloon =
            Add<BalloonDialog>("{class = 'BalloonDialog', name = 'balloon', anchor = 'top', topPadding = 20,"
                               "bottomPadding = 30, sidePadding = 40, children = {tip, message}, " +
                               fields + "}");
        Run("balloon:onShow()");
        balloon.PointAt({}, target);
        return balloon;
    }

    static Label& LabelOf(const BalloonDialog& balloon) { return *balloon.FindChild<Label>("message"); }
};

TEST_F(BalloonDialogTest, HoldsItsTextOnScreenAndPointsAtTheTarget)
{
    const struct
    {
        const char* fields;
        PointF target;
        int maxLines;
    } cases[] = {
        {"textId = 'SHORT'", {700, 600}, 1},
        {"textId = 'SHORT', tipSide = 'left'", {1000, 600}, 1},
        {"textId = 'LONG'", {60, 900}, 9},
        {"textId = 'LONG', maxLineCount = 3", {1960, 1400}, 3},
        {"textId = 'LONG', maxLineCount = 9", {1300, 260}, 2},
        {"textId = 'LONG', maxLineCount = 4, children = {tip, message, {class = 'SpriteExt', name = 'portrait', "
         "image = 'box', anchor = 'right'}}",
         {700, 1300},
         4},
    };

    for (const auto& [fields, target, maxLines] : cases)
    {
        SCOPED_TRACE(fields);
        BalloonDialog& balloon = Show(fields, target);
        balloon.PointAt({}, target);
        game.RunFor(250);

        const Label& label = LabelOf(balloon);
        EXPECT_EQ(balloon.GetParent(), GetCurrentLevel()->GetMessageLayer());
        EXPECT_LE(label.GetLineCount(), maxLines);
        EXPECT_TRUE(balloon.IsInside(label.GetScreenTopLeft().x, label.GetScreenTopLeft().y));
        EXPECT_TRUE(balloon.IsInside(label.GetScreenBottomRight().x, label.GetScreenBottomRight().y));
        EXPECT_GE(balloon.GetLeft(), 0);
        EXPECT_GE(balloon.GetTop(), 0);
        EXPECT_LE(balloon.GetRight(), 2048);

        const Sprite& tip = *balloon.FindChild<Sprite>("tip");
        EXPECT_LT((tip.ToGlobal(tip.GetWidth() / 2, tip.GetHeight()) - target).Length(), 2);
    }
    game.Screenshot("balloons");
}

TEST_F(BalloonDialogTest, MakesRoomForItsContentUnlessItsHeightIsForced)
{
    const std::string fields = "textId = 'SHORT', content = {class = 'Sprite', image = 'box:test', scaleX = 6}";
    const BalloonDialog& plain = Show("textId = 'SHORT'", {700, 900});
    const BalloonDialog& filled = Show(fields, {700, 900});
    EXPECT_EQ(filled.GetWidth(), 600 + 2 * 40);
    EXPECT_EQ(filled.GetHeight(), plain.GetHeight() + 100 - 40);

    EXPECT_EQ(Show(fields + ", forcedHeight = 300, contentOffsetY = 25", {700, 900}).GetHeight(), 300);
    EXPECT_EQ(Number("balloon.contents.y"), 25);
}

TEST_F(BalloonDialogTest, TakesACustomSkinAndTipWhereTheyExist)
{
    const struct
    {
        const char* fields;
        float border, tipHeight;
    } cases[] = {{"customImage = 'thin', customTip = 'spike'", 10, 200},
                 {"customImage = 'balloon_thin:gamescene', tipType = 'custom'", 10, 100},
                 {"customImage = 'unknown', customTip = 'unknown'", 30, 100}};

    for (const auto& [fields, border, tipHeight] : cases)
    {
        const BalloonDialog& balloon = Show(std::string("textId = 'SHORT', ") + fields, {700, 900});
        EXPECT_EQ(balloon.GetBorderLeft(), border) << fields;
        EXPECT_EQ(balloon.FindChild<Sprite>("tip")->GetHeight(), tipHeight) << fields;
    }
}

TEST_F(BalloonDialogTest, EveryKindOfHidingTellsTheOwnerOnceAndRemovesIt)
{
    for (const std::string kind : {"dialogPopout", "popin", "popout", "none"})
    {
        Run("removed = ''");
        const WeakPtr<BalloonDialog> balloon =
            &Show("textId = 'SHORT', dialogId = 'tea', hideAnimation = '" + kind +
                      "', owner = {removeMessageDialog = function(_, id) removed = removed .. id end}",
                  {500, 500});
        game.RunFor(100);
        EXPECT_FALSE(balloon.Get()->IsChildrenInputActive());

        Run("balloon:onHide(100) balloon:onHide(0)");
        game.RunFor(50);
        EXPECT_FALSE(balloon.IsExpired()) << kind;
        game.RunFor(500);
        EXPECT_TRUE(balloon.IsExpired()) << kind;
        EXPECT_EQ(Text("removed"), "tea") << kind;
    }
}

TEST_F(BalloonDialogTest, PrefersTheTextOfTheChosenUpgrade)
{
    GetCurrentPlayer()->SetUpgradeSelection("oven", "gold", true);
    const BalloonDialog& balloon = Show("textId = 'SHORT', upgradeId = 'oven'", {500, 500});
    EXPECT_EQ(LabelOf(balloon).GetText(), "Hello, gold!");

    Run("balloon.textId = 'LONG' balloon.textId = 'UNKNOWN'");
    EXPECT_TRUE(LabelOf(balloon).GetText().StartsWith("The soup"));
}

TEST_F(BalloonDialogTest, ABrokenDescriptionStillShowsAndEnds)
{
    Run("flat = {class = 'Label', name = 'message', font = 'main_font:fonts', text = 'a\\nb', scaleX = 0}");
    for (const std::string fields : {"children = {}", "children = {message}, content = {}", "children = {tip, flat}"})
    {
        const BalloonDialog& balloon = Show(fields, {500, 10});
        game.RunFor(250);
        EXPECT_TRUE(balloon.IsChildrenInputActive()) << fields;
    }
}

} // namespace
