#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/ui/Label.h"
#include "source/cm/level/NodeSearch.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"
#include "tests/play/support/GameTest.h"

namespace
{

class ShopTest : public GameTest
{
protected:
    ShopTest() { Launch(); }

    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }
    static std::string Node(const std::string& name) { return "scene:getChild('" + name + "')"; }

    void EnterShop(int room, int coins, const char* returnScene = "map")
    {
        Profile().AddMoney(MorPlayer::Coins, coins);
        Profile().shopEpisode = room;
        Profile().returnScene = returnScene;
        QV::GotoScene("shop");
        game.RunFor(700);
    }

    void SkipIntroduction() { Profile().neverShowHints = {"SHOP_INTRODUCTION1", "SHOP_INTRODUCTION2"}; }

    void ClickAndWait(const std::string& name)
    {
        game.Click(Node(name));
        game.RunFor(700);
    }

    bool IsItemOffered() { return game.IsTrue("scene:getChild('buy')"); }

    /// On the screen, with the parts that stand out of it, such as a counter's icon.
    static QV::RectF BoxOf(const QV::GameNode& node)
    {
        QV::RectF box = BoxOfNodeAlone(node);
        for (const QV::SmartPtr<QV::GameNode>& part : node.GetChildren())
        {
            if (part->IsVisible())
                box = box.Union(BoxOfNodeAlone(*part));
        }
        return box;
    }

    /// Each tag with its name and price, and the two counters.
    static std::vector<std::pair<std::string, QV::RectF>> LabelsAndCounters()
    {
        std::vector<std::pair<std::string, QV::RectF>> boxes;
        const QV::Scene& shop = *QV::GetCurrentScene();
        for (int place = 1; place <= 6; ++place)
        {
            const std::string tag = "1_" + std::to_string(place) + "_tag";
            boxes.emplace_back(tag, BoxOf(*shop.FindChild(tag.c_str())));
        }
        for (const char* counter : {"hud_diamond", "hud_coins"})
            boxes.emplace_back(counter, BoxOf(*shop.FindChild(counter)));
        return boxes;
    }

    static void ExpectNothingCovered(const QV::RectF& cover, const std::string& what)
    {
        for (const auto& [name, box] : LabelsAndCounters())
            EXPECT_TRUE(cover.Intersection(box).IsEmpty()) << what << " covers " << name;
    }

private:
    static QV::RectF BoxOfNodeAlone(const QV::GameNode& node)
    {
        const QV::PointF topLeft = node.GetScreenTopLeft();
        const QV::PointF bottomRight = node.GetScreenBottomRight();
        return QV::RectF{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}.Normalized();
    }
};

TEST_F(ShopTest, TheHintsAndATrophysBannerLeaveTheLabelsAndTheCountersInView)
{
    for (const QV::PointI size : {QV::PointI{1024, 768}, QV::PointI{1920, 1080}})
    {
        const std::string where = " in a window " + std::to_string(size.x) + " wide";
        game.Resize(size);
        Profile().neverShowHints.clear();
        EnterShop(1, 200 - Profile().GetMoney());
        for (const char* hint : {"welcome", "pointer"})
        {
            const QV::SmartPtr<QV::Dialog> dialog = QV::GetCurrentScene()->GetDialog("DIALOG_HINT");
            ASSERT_TRUE(dialog) << hint << where;
            ExpectNothingCovered(BoxOf(*dialog), hint + where);
            game.Screenshot(std::string("shop-hint-") + hint + "-" + std::to_string(size.x));
            game.Click(QV::PointF(10, 10));
            game.RunFor(700);
        }

        GetCurrentMorPlayer()->GetTrophyManager()->ShowTrophyPopup(9, QV::GetServices().gameTree);
        game.RunFor(1500);
        game.Screenshot("shop-trophy-" + std::to_string(size.x));
        int banners = 0;
        for (const auto& label : CollectDescendants<QV::Label>(QV::GetServices().gameTree, true))
        {
            if (label->GetText().str() != "Sold out")
                continue;
            ++banners;
            ExpectNothingCovered(BoxOf(*label->GetParent()), "the trophy's banner" + where);
        }
        EXPECT_EQ(banners, 1) << where;
        game.RunFor(4000);
    }
}

TEST_F(ShopTest, TheIntroductionLeadsToAPurchaseThatIsPaidOnceAndKept)
{
    EnterShop(1, 200);
    game.Screenshot("shop-1-welcome");
    ClickAndWait("1_5_tag");
    game.RunFor(600);
    game.Screenshot("shop-2-first-item");
    ClickAndWait("1_5");
    EXPECT_FALSE(IsItemOffered());
    EXPECT_FALSE(game.IsTrue(Node("back") + ".enabled"));

    ClickAndWait("1_6");
    ASSERT_TRUE(IsItemOffered());
    game.Screenshot("shop-3-offer");
    const QV::PointF buy = game.CenterOf(Node("buy"));
    game.Click(buy);
    game.Click(buy);
    game.RunFor(2600);
    game.Screenshot("shop-4-bought");

    EXPECT_EQ(Profile().GetMoney(), 120);
    EXPECT_EQ(game.Text(Node("hud_coins") + ":getChild('label').text"), "120");
    EXPECT_TRUE(game.IsTrue("scene.cafeShoes.check.visible and not scene.cafeShoes._tag:getChild('price')"));
    EXPECT_FLOAT_EQ(game.Number(Node("1_5_tag") + ".alpha"), 1);
    EXPECT_FLOAT_EQ(game.Number(Node("1_4_tag") + ".alpha"), 0.7f);
    EXPECT_TRUE(game.IsTrue(Node("back") + ".enabled"));

    Launch();
    EXPECT_TRUE(Profile().HasUpgrade("cafeShoes"));
    EXPECT_EQ(Profile().GetMoney(), 120);
}

TEST_F(ShopTest, WithoutTheMoneyNothingIsLostAlsoWhereTheIntroductionHasNoItem)
{
    game.Resize({1280, 720});
    EnterShop(2, 139);
    ClickAndWait("2_1");
    game.MoveTo(game.CenterOf(Node("2_2")));
    game.Screenshot("shop-5-wide");
    EXPECT_GT(game.Number("scene.houseRadio.highlight.alpha"), 0);

    ClickAndWait("2_6_tag");
    ASSERT_TRUE(IsItemOffered());
    ClickAndWait("buy");
    EXPECT_EQ(Profile().GetMoney(), 139);
    EXPECT_FALSE(Profile().HasUpgrade("houseSlippers"));

    ClickButton("close");
    ClickButton("back");
    EXPECT_TRUE(game.RunUntil("scene.className == 'MapScene'", 1000));
}

TEST_F(ShopTest, UpgradesChangeTheShiftThatTheShopLeadsBackTo)
{
    const struct
    {
        const char* value;
        double factor;
        double summand;
    } effects[] = {
        {"hero:calcValue('walkSpeed')", 1.2, 0},
        {"level:getObject('table1'):calcValue('cleanDuration')", 0.5, 0},
        {"level:getObject('coffee'):calcValue('workDuration')", 0.6, 0},
        {"level:calcValue('moodDropTime')", 1.25, 0},
        {"level:calcValue('tipHappy')", 1, 10},
        {"level:getTray(hero).maxSize", 1, 1},
    };
    OpenShift(1, 1, 2);
    std::vector<double> expected;
    for (const auto& effect : effects)
        expected.push_back(game.Number(effect.value) * effect.factor + effect.summand);

    SkipIntroduction();
    EnterShop(1, 1000, "game");
    for (int place = 1; place <= 6; ++place)
    {
        game.Click(Node("1_" + std::to_string(place)));
        ClickButton("buy");
        game.RunFor(500);
    }
    ClickButton("back");
    ASSERT_TRUE(game.RunUntil("hero", 1000));

    EXPECT_EQ(Profile().GetMoney(), 0);
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_NEAR(game.Number(effects[index].value), expected[index], 0.01) << effects[index].value;
}

TEST_F(ShopTest, ARoomPlaysItsOwnAnimationsAgainAndAgain)
{
    overlay.Write("script/animations/shop_animations.lua", R"(
        played, animationsDesc = {}, {}
        for index, id in ipairs {"2", "other_12", "other_1", "own_1_2"} do
            animationsDesc[index] = {id = id, name = id, Story.call("visitor", function() table.insert(played, id) end)}
        end)");
    SkipIntroduction();
    EnterShop(2, 0);
    game.RunFor(9000);
    EXPECT_EQ(game.Text("table.concat(played, ' ')"), "own_1_2");
    game.RunFor(6000);
    EXPECT_EQ(game.Text("table.concat(played, ' ')"), "own_1_2 own_1_2");
}

TEST_F(ShopTest, AnItemWithoutAGroupAndAForeignPurchaseAreIgnored)
{
    overlay.Write("script/rooms/shop.lua", R"(
        levelDesc = Showroom.describe("background1:shop", {
            {class = "SpriteExt", name = "vase", image = "tag:shop", x = 500, y = 500},
            {class = "SpriteExt", name = "vase_tag", image = "tag:shop", x = 500, y = 700},
        }))");
    overlay.Write("script/animations/shop_animations.lua", "animationsDesc = {}");
    SkipIntroduction();
    EnterShop(3, 100);
    ClickAndWait("vase");
    EXPECT_FALSE(IsItemOffered());

    QV::Scene& shop = *QV::GetCurrentScene();
    const QV::SmartPtr<QV::Dialog> stranger = shop.CreateDialog("no_diamonds");
    shop.AddDialog(stranger);
    shop.HandleCommand("buy", nullptr);
    shop.HandleCommand("buy", stranger.Get());
    EXPECT_FALSE(game.IsTrue(Node("flying_coin")));
}

} // namespace
