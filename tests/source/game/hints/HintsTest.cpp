#include "source/game/hints/Hints.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Object.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/dialogs/iHintDialog.h"
#include "source/game/furniture/Table.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/tray/Tray.h"
#include "tests/source/game/support/GuestTest.h"

namespace
{

class BareHintDialog : public QV::Dialog, public iHintDialog
{
public:
    void SetDescription(std::shared_ptr<HintDialogDescription> value) override
    {
        description = value;
        SetName("DIALOG_HINT");
    }
    std::shared_ptr<HintDialogDescription> GetDescription() const override { return description; }

private:
    std::shared_ptr<HintDialogDescription> description;
};

class HintsTest : public GuestTest
{
protected:
    void RegisterClasses(QV::ObjectFactory& factory) override
    {
        GuestTest::RegisterClasses(factory);
        factory.Register<BareHintDialog>("BareHintDialog");
    }

    void SetUp() override
    {
        OpenRestaurant(R"(
            {class = "Object", name = "kettle", image = "box:test", x = 200, y = 200, ingredientName = "#tea"},
            {class = "Object", name = "jug", image = "box:test", x = 500, y = 200, hintArrowDirection = "left"},)");
        Run("kettle, jug, hintArrowAnimation = level:getObject('kettle'), level:getObject('jug'), 'box:test'");
    }

    static std::string Shown() { return GetCurrentHints()->GetCurrentHintId().str(); }
    static QV::GameNode* FindArrow(const std::string& id) { return GetCurrentLevel()->GetTopLayer()->FindChild(id); }
    testing::AssertionResult Shows(const std::string& id, int withinMs)
    {
        return game.RunUntil([&id] { return Shown() == id; }, withinMs) << "; shown is '" << Shown() << "'";
    }
};

TEST_F(HintsTest, TheMostImportantArrowIsShownWhileItIsWanted)
{
    const std::string kettleId = "Manual arrow for 'kettle'";
    const std::string jugId = "Manual arrow for 'jug'";
    Run("kettle.needsHintArrow = function() return true end");
    ASSERT_TRUE(Shows(kettleId, 50));
    EXPECT_EQ(FindArrow(kettleId)->GetX(), 250);

    Run("jug.needsHintArrow, jug.hintArrowImportance = kettle.needsHintArrow, 2e6");
    ASSERT_TRUE(Shows(jugId, 50));
    game.RunFor(400);
    EXPECT_FALSE(FindArrow(kettleId));
    EXPECT_NEAR(FindArrow(jugId)->GetX(), 600, 8);
    EXPECT_EQ(FindArrow(jugId)->GetY(), 250);

    EXPECT_TRUE(IsTrue("hints.arrowTarget == jug"));

    Run("jug.obsolete = true");
    EXPECT_TRUE(Shows(kettleId, 50));
    EXPECT_TRUE(IsTrue("hints.arrowTarget == kettle"));
    Run("QV.settings.usehints = false");
    game.RunFor(400);
    EXPECT_FALSE(FindArrow(kettleId));
    EXPECT_TRUE(IsTrue("hints.arrowTarget == nil"));
}

TEST_F(HintsTest, AHintThatWasSeenWaitsMuchLonger)
{
    Run("kettle.hintArrowId, kettle.needsHintArrow = 'boil', function() return wantsIt end wantsIt = true");
    EXPECT_FALSE(Shows("boil", 1900));
    EXPECT_TRUE(Shows("boil", 200));

    Run("wantsIt = false hints:successfulSequence('boil')");
    game.Step();
    Run("wantsIt = true");
    EXPECT_FALSE(Shows("boil", 29'000));
    EXPECT_TRUE(Shows("boil", 2000));
}

TEST_F(HintsTest, ArrowsLeadThroughAnOrder)
{
    Run("function level:getObjectInLevelThatCanMakeIngredient(key) return key == '#tea' and kettle or jug end");
    Run("wanted = {'#tea', '#cake'}");
    Spawn(1, "moodDropEnabled = false");
    ASSERT_TRUE(Reaches("Ordering"));
    ASSERT_TRUE(Shows("make #tea", 2100));
    EXPECT_EQ(FindArrow("make #tea")->GetX(), 250);

    Carry("{'#tea'}");
    EXPECT_TRUE(Shows("make #cake", 2100));
    Carry("{'#cake'}");
    EXPECT_TRUE(Shows("deliver to customert1", 2100));
    Serve("{}");
    EXPECT_TRUE(Shows("", 50));
}

TEST_F(HintsTest, ACompoundProductIsHintedPartByPart)
{
    Run(R"(function level:getObjectInLevelThatCanMakeIngredient(key) return key == "#tea" and kettle or jug end
           function kettle:getIngredientNameForHints() return "#tea" end
           wanted = {"#tea#milk"})");
    Spawn(1, "moodDropEnabled = false");
    ASSERT_TRUE(Reaches("Ordering"));
    ASSERT_TRUE(Shows("make #tea#milk", 2100));
    EXPECT_EQ(FindArrow("make #tea#milk")->GetX(), 250);

    Run("taskSystem:addTask{class = 'WorkTask', actor = hero, target = kettle, duration = 9000}");
    game.RunFor(400);
    ASSERT_EQ(Shown(), "make #tea#milk");
    EXPECT_NEAR(FindArrow("make #tea#milk")->GetX(), 600, 8);
}

TEST_F(HintsTest, AFullTrayIsOnlyAskedToDeliver)
{
    Run("function level:getObjectInLevelThatCanMakeIngredient() return kettle end wanted = {'#tea', '#cake'}");
    Get<Tray>("tray").GetTrayQueue(GetCurrentLevel()->GetHero());
    Spawn(1, "moodDropEnabled = false");
    ASSERT_TRUE(Reaches("Ordering"));

    Carry("{'#cake', '#cake', '#cake', '#cake'}");
    EXPECT_TRUE(Shows("deliver_products_tray_full", 2100));
}

TEST_F(HintsTest, AProductThatMeltsIsPointedOutOnceItHasLanded)
{
    Run("dialogs.hint = {class = 'BareHintDialog'} level.productSettings['#cake'].meltDuration = 9000");
    Run("tray:commitProduct(hero, '#cake', {0, 0}, {})");
    const QV::Scene& scene = *QV::GetCurrentScene();

    // It flies for the throw's 100 ms after a wait of 15, and the landing flash takes 400.
    game.RunFor(500);
    EXPECT_TRUE(scene.GetDialogs().empty());
    game.RunFor(50);
    ASSERT_EQ(scene.GetDialogs().size(), 1u);
    const auto description = GetHintDescription(scene.GetDialogs()[0].Get());
    ASSERT_TRUE(description);
    EXPECT_EQ(description->hintId, "MeltingProducts");
    EXPECT_EQ(description->target.Get(), Get<Tray>("tray").GetProducts()[0].Get());
}

TEST_F(HintsTest, AnUnhappyTableCallsForTheEntertainerAndThenForHisWalk)
{
    const std::string id = "entertainerjester";
    auto& jester = Add<Object>("{class = 'StationaryCharacter', name = 'jester', image = 'box:test', x = 1500}");
    Run("level.entertainer = jester");
    CustomerGroup& group = Spawn(1, "moodDropEnabled = false, preventOrderHints = true");
    ASSERT_TRUE(Reaches("Ordering"));
    EXPECT_FALSE(Shows(id, 2100));

    group.SetMood(Mood::Annoyed);
    ASSERT_TRUE(Shows(id, 2100));
    EXPECT_EQ(FindArrow(id)->GetX(), jester.GetCenterX());
    jester.SetSelected(true);
    game.RunFor(400);
    EXPECT_EQ(FindArrow(id)->GetX(), Get<Table>("t1").GetCenterX());
}

TEST_F(HintsTest, AnIngredientExplainsEachOfItsStatesOnce)
{
    Run("dialogs.hint = {class = 'BareHintDialog'}");
    auto& oven = Add<Object>(R"({class = "IngredientButton", name = "oven", baseAnimation = "box",
        ingredientName = "#pie", prepareDuration = 500, decayDelay = 1500,
        preparingHintId = "WAIT", firstUseHintId = "TAKE", almostDecayHintId = "HURRY"})");
    Run("oven.state = 'prepare'");

    std::string shown;
    for (int frame = 0; frame < 150; ++frame)
    {
        game.Step();
        if (const auto hint = GetHintDescription(QV::GetCurrentScene()->GetDialog("DIALOG_HINT").Get()))
        {
            EXPECT_EQ(hint->target.Get(), &oven);
            shown += hint->hintId.str() + (hint->HasFlag(HintDialogDescription::ShowButton) ? "! " : " ");
            MarkHintSeen(hint->hintId);
            QV::GetCurrentScene()->ClearDialogs();
        }
    }
    EXPECT_EQ(shown, "WAIT! TAKE HURRY ");
}

TEST_F(HintsTest, AMouseShowsItselfAfterItsDelayAndIsPointedOutOnce)
{
    Run(R"(dialogs.hint = {class = "BareHintDialog"}
           jug.clickable, jug.visible, jug.showDelay = true, false, 250
           function jug:doShow() self.visible = true end
           level.mouseTick(jug, 200))");
    EXPECT_FALSE(IsTrue("jug.visible"));
    Run("level.mouseTick(jug, 50)");
    EXPECT_TRUE(IsTrue("jug.visible"));

    QV::Scene& scene = *QV::GetCurrentScene();
    for (const std::size_t expected : {0, 1, 0})
    {
        Run("level.mouseTick(jug, 300)");
        EXPECT_EQ(scene.GetDialogs().size(), expected);
        scene.ClearDialogs();
    }
}

TEST_F(HintsTest, RestockingGoesBeforeCleaning)
{
    Get<Table>("t1").SetPlateState(PlateState::Dirty);
    EXPECT_FALSE(Shows("cleaner", 9900));
    EXPECT_TRUE(Shows("cleaner", 200));

    Run("kettle.values, jug.notifyObjectId = {initialMaxStock = 3}, 'kettle'");
    Get<Object>("kettle").SetStock(0);
    EXPECT_TRUE(Shows("Stockjug", 2100));
}

TEST_F(HintsTest, DialogHintsComeFromTheDataAndOneAtATime)
{
    using Description = HintDialogDescription;
    Run("hintDesc = {POUR = {target = 'jug', flags = {'ShowButton', 'DoSubjectTick'}, pointerType = 'TopRight'}}");
    EXPECT_FALSE(ShowHint("POUR")) << "there is no such dialog yet";
    Run("dialogs.hint = {class = 'BareHintDialog'}");
    EXPECT_FALSE(ShowHint("NO_TARGET"));

    const QV::SmartPtr<QV::Dialog> dialog = ShowHint("POUR");
    const auto description = GetHintDescription(dialog.Get());
    ASSERT_TRUE(description);
    EXPECT_EQ(description->target.Get(), &Get<Object>("jug"));
    EXPECT_EQ(description->flags, Description::ShowButton | Description::DoSubjectTick);
    EXPECT_EQ(description->pointerType, Description::Pointer::TopRight);

    QV::Scene& scene = *QV::GetCurrentScene();
    for (const std::size_t expected : {1, 1, 0})
    {
        // It gives way to the open hint, is then shown, and is then seen.
        Run("hints:doTrayFullTip()");
        EXPECT_EQ(scene.GetDialogs().size(), expected);
        scene.ClearDialogs();
    }
}

} // namespace
