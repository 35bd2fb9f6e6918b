#include "source/cm/world/Object.h"

#include "source/cm/world/ObjectController.h"
#include "source/cm/world/grid/Grid.h"
#include "tests/engine/core/support/CountAllocations.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class ObjectTest : public LevelTest
{
protected:
    Object& AddBox(const std::string& fields)
    {
        return Add<Object>("{class = 'Object', baseAnimation = 'box', defaultSection = 'test', " + fields + "}");
    }

    /// The cells of the level's grid that hold a lock of that kind.
    static std::vector<PointI> LockedCells(int (GridNode::*count)() const = &GridNode::GetBlockLocks)
    {
        std::vector<PointI> cells;
        Grid& grid = *GetCurrentLevelGrid();
        for (int index = 0; index < grid.GetCellCount(); ++index)
        {
            const GridNode& cell = grid.GetNodeByIndex(index);
            cells.insert(cells.end(), (cell.*count)(), {cell.GetCol(), cell.GetRow()});
        }
        return cells;
    }
};

using Cells = std::vector<PointI>;

TEST_F(ObjectTest, WorkPositionIsItsOwnPlaceUnlessDescribed)
{
    const struct
    {
        const char* workPos;
        PointF expected;
    } cases[] = {{"nil", {120, 80}}, {"'here'", {120, 80}}, {"{x = 5}", {5, 0}}, {"{0, 0}", {0, 0}}};
    LoadLevel();
    for (const auto& [workPos, expected] : cases)
    {
        const Object& object = AddBox(std::string("x = 120, y = 80, workPos = ") + workPos);
        EXPECT_EQ(object.GetWorkTarget().GetPosition(), expected) << workPos;
    }
}

TEST_F(ObjectTest, MistypedKeysKeepTheDefaults)
{
    LoadLevel();
    const Object& object = AddBox("clickable = 1, obstructs = 'all', productChoice = {}, messageDialogs = {3, {}}, "
                                  "additionalHighlight = 7, cursorType = 'Wait', idleAnimations = 5, "
                                  "playIdleAnimations = true, highlighted = true, onClick = 'not valid('");
    game.TakeScriptError();
    game.Step(3);
    EXPECT_FALSE(object.IsClickable());
    EXPECT_EQ(object.GetProductChoice(), 0);
    EXPECT_EQ(LockedCells(), Cells());
}

TEST_F(ObjectTest, BlocksItsCellsWhileItIsSeen)
{
    LoadLevel(
        "grid = {class = 'Grid', gridWidth = 8, gridHeight = 8, cellWidth = 40, cellHeight = 30, offset = {2, 1}}");
    AddBox("name = 'box', x = 100, y = 50, obstructs = {{0, 0}, {1, 0}, {40, 0}}");
    EXPECT_EQ(LockedCells(), (Cells{{4, 2}, {5, 2}}));

    const struct
    {
        const char* change;
        Cells locked;
    } steps[] = {
        {"box.visible = false", {}},
        {"box.alwaysLockObstructPoints = true box.y = 80", {{4, 3}, {5, 3}}},
        {"box.obstructs = {{x = -1}}", {{3, 3}}},
    };
    for (const auto& [change, locked] : steps)
    {
        Run(change);
        EXPECT_EQ(LockedCells(), locked) << change;
    }

    Run("box.positionLock = {0, 0} box.positionLock = {40, 30}");
    EXPECT_EQ(LockedCells(&GridNode::GetPositionLocks), (Cells{{3, 2}}));

    Get<Object>("box").SetObsolete(true);
    game.Step();
    EXPECT_EQ(LockedCells(), Cells());
    EXPECT_EQ(LockedCells(&GridNode::GetPositionLocks), Cells());
}

TEST_F(ObjectTest, HitTestCanBeWidenedOrReplaced)
{
    LoadLevel();
    const Object& object = AddBox("name = 'box', x = 200, y = 200");
    EXPECT_FALSE(object.IsInside(192, 192));

    Run("box.useLargeClickArea = true");
    EXPECT_TRUE(object.IsInside(192, 192));
    EXPECT_TRUE(object.IsInside(307.5f, 307.5f));
    EXPECT_FALSE(object.IsInside(308, 220));
    EXPECT_FALSE(object.IsInside(191.5f, 200));

    Run("box.isInside = function(self, x) return x > 1000 end");
    EXPECT_TRUE(object.IsInside(1001, 0));
    EXPECT_FALSE(object.IsInside(250, 250));
}

TEST_F(ObjectTest, MembersOfAControllerHoverAndClickAsOne)
{
    LoadLevel();
    const Object& a = AddBox("name = 'a', x = 100, y = 100, onClick = 'function(self) clicked = self return true end'");
    const Object& b = AddBox("name = 'b', x = 400, y = 100, onClick = function(self) clicked = self return true end");
    Run("a:addObjectToController(b) a.clickable = true");

    game.MoveTo({450, 150});
    EXPECT_EQ(a.GetHighlightState(), Object::HighlightState::Highlighted);
    EXPECT_EQ(CursorRequest::GetWantedKind(), CursorKind::Hand);
    game.Press();
    EXPECT_TRUE(IsTrue("a.isDown and b.isDown"));
    game.Release();
    EXPECT_TRUE(IsTrue("clicked == a"));

    Run("b.clickable = false");
    EXPECT_EQ(CursorRequest::GetWantedKind(), CursorKind::Arrow);

    Run("b.clickable = true a:addObjectToController(a)");
    game.Click("a");
    EXPECT_TRUE(IsTrue("clicked == b")) << "joining again goes to the back";

    Run("a:removeObjectFromController(b) a.selected = true");
    EXPECT_FALSE(b.IsSelected());
}

TEST_F(ObjectTest, ADestroyedObjectLeavesItsControllerAndTakesItsBalloonsAlong)
{
    LoadLevel();
    Object& a = AddBox("name = 'a'");
    Object& b = AddBox("name = 'b'");
    AddBox("name = 'balloon'");
    Run("a:addObjectToController(b) a.messageDialogs = {balloon}");

    a.SetObsolete(true);
    game.Step(2);
    EXPECT_EQ(b.GetObjectController()->GetFirst(), &b);
    EXPECT_TRUE(IsTrue("balloon.__deleted"));
}

TEST_F(ObjectTest, HighlightFadesInAndBrightensThePicture)
{
    AddImage("gray", {100, 100}, {}, Color(0.4f, 0.4f, 0.4f));
    LoadLevel();
    Object& object = Add<Object>("{class = 'Object', name = 'box', baseAnimation = 'gray', x = 100, y = 100}");
    const Object& lamp = AddBox("name = 'lamp', x = 500");
    Run("box.highlighted = true box.additionalHighlight = lamp");

    for (const float expected : {0.08f, 0.16f, 0.24f, 0.32f, 0.40f, 0.48f, 0.5f, 0.5f})
    {
        object.Tick(16);
        EXPECT_NEAR(object.highlightCurrentAlpha, expected, 1e-5);
        EXPECT_EQ(lamp.highlightCurrentAlpha, object.highlightCurrentAlpha);
    }
    EXPECT_NEAR(game.PixelAt({150, 150}).r, 0.6f, 0.02f);
    EXPECT_EQ(object.GetAlpha(), 1);

    Run("box.doHighlight = false box.isDown = false");
    EXPECT_NEAR(game.PixelAt({150, 150}).r, 0.4f, 0.02f);
    EXPECT_TRUE(IsTrue("box.highlighted"));
}

TEST_F(ObjectTest, BlinksWhileTheHerosWorkAtItIsPendingButNotInAStory)
{
    Level& level = LoadLevel("objects = {{class = 'Character', name = 'hero', acceptingTasks = false}}");
    const Object& wanted = AddBox("name = 'wanted'");
    const Object& other = AddBox("name = 'other'");
    Add<Object>("{class = 'Character', name = 'guest', acceptingTasks = false}");
    Run("taskSystem:addTask{class = 'WorkTask', actor = hero, target = wanted}"
        "taskSystem:addTask{class = 'WorkTask', actor = guest, target = other}");

    EXPECT_TRUE(game.RunUntil([&] { return wanted.highlightCurrentAlpha > 0.6f; }, 1000));
    EXPECT_EQ(other.highlightCurrentAlpha, 0);
    EXPECT_TRUE(IsTrue("wanted.workTaskCount == 1 and wanted.pendingWorkTaskWithCount == 0"));
    EXPECT_TRUE(IsTrue("hero.pendingWorkTaskWithCount == 1 and not hero.hasWorkTask"));

    level.StartStory(false, false, false);
    game.RunFor(250);
    EXPECT_EQ(wanted.highlightCurrentAlpha, 0);
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(ObjectTest, AnIdleObjectsTickAllocatesNothing)
{
    LoadLevel("objects = {{class = 'Character', name = 'hero', acceptingTasks = false}}");
    Object& resting = AddBox("clickable = true, obstructs = {{0, 0}}");
    Object& blinking = AddBox("name = 'wanted'");
    Run("taskSystem:addTask{class = 'WorkTask', actor = hero, target = wanted}");
    game.Step(3);

    for (Object* object : {&resting, &blinking})
        EXPECT_EQ(Testing::CountAllocations([object] { object->Tick(16); }), 0);
}
#endif

TEST_F(ObjectTest, IdleAnimationsFollowTheirTimeoutAndNeverRepeat)
{
    for (const char* id : {"box_a", "box_b", "box_c"})
        AddImage(id, {200, 100}, "cols = 2");
    Level& level = LoadLevel("values = {idleAnimTimeoutMin = 300, idleAnimTimeoutMax = 500}");
    Object& object =
        AddBox("name = 'box', playIdleAnimations = true, "
               "idleAnimations = {{a = 'a', f = 20}, 4, {a = 'missing'}, {a = 'b'}, {}, {a = 'c', c = 2}}");

    utf8string last;
    for (int round = 0; round < 20; ++round)
    {
        object.Tick(299);
        ASSERT_FALSE(object.IsPlayingAnimation());
        object.Tick(200);
        ASSERT_TRUE(object.IsPlayingAnimation());
        EXPECT_NE(std::exchange(last, object.currentAnimation.name), object.currentAnimation.name);
        object.FinishCycleAnimation();
    }
    EXPECT_EQ(Number("#box.validIdleAnimations"), 3);

    level.isGamePlayLevel = false;
    object.Tick(500);
    EXPECT_FALSE(object.IsPlayingAnimation());
}

/// A level with a shift, which notes what its objects report.
class ShiftLevel : public FixtureLevel
{
public:
    bool HasShifts() const override { return true; }
    bool IsChoosing() const override { return choosing; }
    bool IsShiftInProgress() const override { return !choosing; }
    void OnStockChanged(Object&, int stock, int change) override { stockReports.push_back({stock, change}); }
    void OnSuccessfulSequence(const utf8string& hintId) override { understoodHints.push_back(hintId); }

    bool choosing = false;
    std::vector<std::pair<int, int>> stockReports;
    std::vector<utf8string> understoodHints;
};

class ObjectInShiftTest : public ObjectTest
{
protected:
    void RegisterClasses(ObjectFactory& factory) override { factory.Register<ShiftLevel>("ShiftLevel"); }
    ShiftLevel& LoadShift() { return dynamic_cast<ShiftLevel&>(LoadLevel("class = 'ShiftLevel'")); }
};

TEST_F(ObjectInShiftTest, AnUpgradeGroupLightsUpTogetherWhileProductsAreChosen)
{
    LoadShift().choosing = true;
    const Object& before = AddBox("name = 'before', y = 10, upgradeGroup = 'tea'");
    const Object& hovered = AddBox("name = 'hovered', y = 20, upgradeGroup = 'tea'");
    const Object& after = AddBox("name = 'after', y = 30, upgradeGroup = 'tea'");
    const Object& stranger = AddBox("upgradeGroup = 'cake'");

    Run("hovered.highlighted = true");
    game.RunFor(200);
    for (const Object* member : {&before, &hovered, &after})
        EXPECT_EQ(member->highlightCurrentAlpha, 0.5f) << member->GetName();
    EXPECT_EQ(stranger.highlightCurrentAlpha, 0);

    Run("hovered.highlighted = false");
    game.RunFor(200);
    for (const Object* member : {&before, &hovered, &after})
        EXPECT_EQ(member->highlightCurrentAlpha, 0) << member->GetName();

    Run("after.highlighted = true");
    game.RunFor(200);
    EXPECT_EQ(hovered.highlightCurrentAlpha, 0.5f) << "a follower can lead in its turn";
}

TEST_F(ObjectInShiftTest, AScriptMayOwnTheHighlightDuringPlay)
{
    LoadShift();
    const Object& object = AddBox("overwriteHighlightOnGameplay = true, highlightCurrentAlpha = 0.25");
    game.RunFor(200);
    EXPECT_EQ(object.highlightCurrentAlpha, 0.25f);
}

TEST_F(ObjectInShiftTest, StockAndItsDisplayChangeApart)
{
    const struct
    {
        const char* script;
        int stock;
        int shown;
    } cases[] = {
        {"o:incStock(3)", 3, 0},
        {"o:incStock(true)", 1, 1},
        {"o:incStock{10, true}", 5, 5},
        {"o:incStock(3) o:incDisplayStock(2) o:decDisplayStock()", 3, 1},
        {"o:decStock{2, true}", -2, -2},
        {"o.stock = 7", 7, 7},
        {"o:incStock() o.stock = 7", 5, 5},
        {"o.stock = 1 o.stockAndDisplay = 4", 4, 4},
        {"o:incStock() o:resetStock()", 5, 5},
        {"o:resetStock() o:decStock(-5)", INT_MAX, INT_MAX},
        {"o:decStock(2e9) o:decStock(2e9)", -INT_MAX, 0},
        {"o:incStock{5, true} o.values.initialMaxStock = 2 o:incStock(0)", 2, 2},
    };
    LoadShift();
    for (const auto& [script, stock, shown] : cases)
    {
        const Object& object = AddBox("name = 'o', values = {initialMaxStock = 5}");
        Run(script);
        EXPECT_EQ(object.GetStock(), stock) << script;
        EXPECT_EQ(object.GetDisplayStock(), shown) << script;
    }
    EXPECT_EQ(AddBox("stockAndDisplay = 4, values = {initialMaxStock = 5}").GetDisplayStock(), 4);
}

TEST_F(ObjectInShiftTest, StockChangesReachTheScriptTheLevelAndTheDisplay)
{
    AddImage("item_count:gamescene", {120, 20}, "cols = 6");
    const ShiftLevel& level = LoadShift();
    Object& object =
        AddBox("name = 'o', values = {initialMaxStock = 9}, stockPos = {5, 5}, log = '',"
               "onStockChange = function(self) self.log = self.log .. 's' .. self.stock end,"
               "onDisplayStockChange = function(self) self.log = self.log .. 'd' .. self.displayStock end");
    const SmartPtr<SpriteExt> display = dynamic_cast<SpriteExt*>(object.GetFirstChild());
    ASSERT_TRUE(display);

    Run("o:incStock{3, true}");
    EXPECT_EQ(display->GetFrame(), 3);
    Run("o:incStock{10, true} o:decStock()");
    EXPECT_EQ(display->GetFrame(), 5);
    EXPECT_EQ(Text("o.log"), "s3d3s9d9s8");
    EXPECT_THAT(level.stockReports, testing::ElementsAre(std::pair(3, 3), std::pair(9, 6), std::pair(8, -1)));

    Run("o.values.initialMaxStock = 0 o:incStock() o:resetStock()");
    EXPECT_TRUE(display->IsObsolete());
}

TEST_F(ObjectInShiftTest, RefillingWhatNeedsItCountsAsUnderstandingTheHint)
{
    const ShiftLevel& level = LoadShift();
    Object& crate = AddBox("name = 'Crate', notifyObjectId = 'shelf'");
    Object& shelf = AddBox("name = 'shelf', stockAndDisplay = 2, values = {initialMaxStock = 2}");
    crate.OnWorkStart(nullptr);
    EXPECT_THAT(level.understoodHints, testing::IsEmpty());

    shelf.DecDisplayStock(1);
    crate.OnWorkStart(nullptr);
    EXPECT_THAT(level.understoodHints, testing::ElementsAre("StockCrate"));
}

class ObjectProductTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        for (const char* id : {"tea", "teapot", "juice"})
            AddImage(id, {50, 50});
        AddScript(R"(productGroups = {{drinks = {
            {images = {"tea", "teapot"}, effects = {{tip = 1}, {tip = 2}}, set = {[2] = {doHighlight = false}}},
            {images = {"juice"}, effects = {speed = 3}},
        }}})");
        LoadLevel("productEffects = {default = {tip = 0, speed = 1}, lucky = {tip = 9}}");
    }
};

TEST_F(ObjectProductTest, TakesThePlayersChoiceElseItsOwnElseItsPlace)
{
    EXPECT_EQ(AddBox("productGroup = 'drinks', productPlace = 2").GetBaseAnimation(), "juice");
    EXPECT_EQ(AddBox("productGroup = 'drinks', productPlace = 2, productChoice = 1").GetBaseAnimation(), "tea");

    GetCurrentPlayer()->SetUpgradeSelection("choices_room1_drinks_1", "2", true);
    EXPECT_EQ(AddBox("productGroup = 'drinks', productChoice = 1").GetBaseAnimation(), "juice");
}

TEST_F(ObjectProductTest, EachPartGetsItsOwnImageAndValuesOrHides)
{
    const Object& pot = AddBox("name = 'pot', productGroup = 'drinks', productPart = 2");
    EXPECT_EQ(pot.GetBaseAnimation(), "teapot");
    EXPECT_TRUE(IsTrue("pot.tip == 2 and pot.speed == 1 and pot.dontUseInLevel == false"));
    EXPECT_FALSE(pot.doHighlight);

    Run("pot.productChoice = 2");
    EXPECT_TRUE(IsTrue("not pot.visible and pot.dontUseInLevel"));
    Run("pot.productChoice = 1 pot.productChoice = 0");
    EXPECT_TRUE(IsTrue("pot.visible and pot.productChoice == 1"));

    AddBox("name = 'cup', productGroup = 'drinks', initialVisible = false");
    Run("function cup:init(description) self.reinitializedAs = description.baseAnimation end cup.productChoice = 2");
    EXPECT_TRUE(IsTrue("cup.reinitializedAs == 'juice' and cup.tip == 0 and cup.speed == 3 and not cup.visible"));

    AddBox("name = 'clover', specialProductEffectGroup = 'lucky'");
    EXPECT_EQ(Number("clover.tip"), 9);
}

} // namespace
