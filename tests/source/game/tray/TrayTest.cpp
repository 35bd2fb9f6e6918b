#include "source/game/tray/Tray.h"

#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Character.h"
#include "source/game/orders/OrderBalloon.h"
#include "source/game/tray/TrayQueue.h"
#include "tests/source/game/support/RestaurantTest.h"

using namespace QV;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

constexpr int ThrowMs = 300;
/// From a commit until the landing flash is over.
constexpr int LandingMs = 15 + ThrowMs + 400;

/// Sources that do with the tray what a level's ingredient buttons do.
constexpr const char* SourceScript = R"(
    globalThrowDuration = 300
    function source(ingredient)
        local object = level:add{class = "Object"}
        function object:getIngredientNameForLogic() return ingredient end
        object.getIngredientNameForTrayIcon = object.getIngredientNameForLogic
        function object:getProductCenter() return {x = 10, y = 20} end
        function object:onWorkStart(task)
            task.duration = 1000
            started = tray:startIngredient{hero, 1000, {500, 400}, "point", false, self}
            return true
        end
        function object:onWorkFinish()
            local done, name = tray:makesValidProduct(hero, ingredient), tray:getCurrentIngredients(hero) .. ingredient
            tray:commitIngredient(hero, self)
            if done then
                tray:commitProduct(hero, name, tray:getProductScreenPos(hero, self), self)
                tray:clearCurrentIngredients(hero)
            end
        end
        return object
    end
    function queue(...)
        for _, ingredient in ipairs{...} do work(source(ingredient)) end
    end
)";

class TrayTest : public RestaurantTest
{
protected:
    void SetUp() override
    {
        for (const std::string id : {"product#tea", "product#ice", "product#key", "product#bun#ham", "icon#bun",
                                     "icon#ham", "product#cup#milk#foam", "icon#cup", "icon#cup#milk"})
            AddImage(id + ":test_icons", {60, 60});
        AddImage("product#ice_decay:test_icons", {240, 60}, "cols = 4");
        AddImage("delete", {300, 60}, "cols = 5");
        AddScript(SourceScript);

        level =
            &Open("productSettings = {['#ice'] = {meltDuration = 2000}, ['#key'] = {canBeRemovedFromTray = false}}");
        for (const char* product : {"#tea", "#ice", "#key", "#bun#ham", "#cup#milk#foam"})
            level->AddPossibleProduct(product);
        tray = &Get<Tray>("tray");
        queue = &tray->GetTrayQueue(level->GetHero());
    }

    void Make(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            queue->CommitProduct(name, {}, {});
    }

    std::vector<std::string> Carried() const
    {
        std::vector<std::string> names;
        for (const Tray::Product& product : tray->GetProducts())
            names.push_back(product->GetName().str());
        return names;
    }

    std::vector<std::string> Candidates(const TrayQueue& of) const
    {
        std::vector<std::string> names;
        for (const IngredientList& group : of.CollectCandidates("getIngredientNameForLogic"))
            names.push_back(JoinIngredientNames(group).str());
        return names;
    }

    testing::AssertionResult FinishWork()
    {
        return game.RunUntil([this] { return level->GetHero()->IsIdle(); });
    }

    void ClickSlot(float slot) { game.Click(tray->GetLocation() + PointF(70 + 92 * slot, 50)); }

    MorLevel* level = nullptr;
    Tray* tray = nullptr;
    TrayQueue* queue = nullptr;
};

TEST_F(TrayTest, FillsItsSlotsAndThenRefusesWithoutBreakingTheChain)
{
    Make({"#tea"});
    EXPECT_THAT(TakeChallengeEvents(), ElementsAre("0 to 1 of 3", "added #tea"));
    Make({"#key", "#tea"});
    EXPECT_EQ(tray->GetProducts()[2]->GetLocation(), PointF(254, 50));

    level->customerChainCount = 2;
    Make({"#ice"});
    EXPECT_EQ(level->customerChainCount, 2);
    EXPECT_TRUE(IsTrue("tray.full and #tray.products == 3"));

    tray->SetMaxSize(2);
    EXPECT_THAT(Carried(), ElementsAre("#tea", "#key", "#tea"));
}

TEST_F(TrayTest, AProductFliesInAndLeavesNothingBehind)
{
    Make({"#tea"});
    const SmartPtr<Sprite> icon = Tray::GetIcon(*tray->GetProducts()[0]);
    const auto* copy = dynamic_cast<Sprite*>(level->GetTopLayer()->GetFirstChild());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetAlpha(), 0);
    EXPECT_EQ(icon->GetAlpha(), 0.5f);
    TakeChallengeEvents();

    game.RunFor(LandingMs + 50);
    EXPECT_THAT(TakeChallengeEvents(), ElementsAre("landed #tea"));
    EXPECT_EQ(icon->GetAlpha(), 1);
    EXPECT_EQ(tray->GetY(), 1300);
    EXPECT_FALSE(level->GetTopLayer()->GetFirstChild());
    EXPECT_FALSE(icon->GetFirstChild());
}

TEST_F(TrayTest, AClickThrowsAwayOnlyARemovableProductAndTheRestCloseUp)
{
    Make({"#key", "#tea", "#bun#ham"});
    game.RunFor(LandingMs);
    TakeChallengeEvents();

    ClickSlot(0);
    ClickSlot(1.5f);
    EXPECT_THAT(TakeChallengeEvents(), IsEmpty());

    ClickSlot(1);
    EXPECT_THAT(TakeChallengeEvents(), ElementsAre("removed #tea", "3 to 2 of 3"));
    game.RunFor(200);
    EXPECT_EQ(tray->GetProducts()[1]->GetX(), 254) << "the slot is held while the animation runs";
    game.RunFor(300);
    EXPECT_EQ(tray->GetProducts()[1]->GetX(), 162);
}

TEST_F(TrayTest, TheLevelScriptMayTakeOverARemoval)
{
    Run("function level:onRemoveProductFromTray(from, product) kept = from == tray and product return true end");
    Make({"#tea"});
    tray->RemoveProduct(tray->GetProducts()[0]);
    game.RunFor(1000);

    EXPECT_THAT(Carried(), IsEmpty());
    EXPECT_TRUE(Get<Sprite>("kept").GetParent());
}

TEST_F(TrayTest, AMeltedProductHoldsItsSlotUntilItHasDecayed)
{
    Make({"#ice"});
    game.RunFor(LandingMs + 2000 - 50);
    EXPECT_EQ(tray->GetProducts()[0]->GetTag(), ProductTag::Removable);
    TakeChallengeEvents();

    game.RunFor(4 * 90 + 240);
    ASSERT_THAT(Carried(), ElementsAre("#ice"));
    EXPECT_EQ(tray->GetProducts()[0]->GetTag(), ProductTag::Leaving);

    game.RunFor(150);
    EXPECT_THAT(TakeChallengeEvents(), ElementsAre("removed #ice", "melted #ice", "1 to 0 of 3"));
}

TEST_F(TrayTest, DeliveryCallsOffTheMeltAtAnyStage)
{
    Add<Object>("{class = 'Object', name = 'guest', x = 300, y = 300}");
    for (const int wait : {0, LandingMs + 500, LandingMs + 2100})
    {
        Make({"#ice", "#tea"});
        game.RunFor(wait);
        TakeChallengeEvents();

        Run("tray:removeProductsToTarget(tray.products, guest)");
        game.RunFor(4000);
        EXPECT_THAT(TakeChallengeEvents(), ElementsAre("delivered #ice", "delivered #tea", "2 to 0 of 3 by delivery"));
        EXPECT_FALSE(level->GetTopLayer()->GetFirstChild());
        EXPECT_EQ(tray->GetNextSlotPosition(), Tray::GetSlotPosition(0));
    }
}

TEST_F(TrayTest, ScriptsThrowAnySpriteWithoutATray)
{
    const SmartPtr<Sprite> thrown = &Add<Sprite>("{class = 'Sprite', name = 'thrown'}");
    auto& shrunk = Add<Sprite>("{class = 'Sprite', name = 'shrunk'}");
    Run("tray.removeProductsToTarget(nil, {thrown, 'junk'}, hero) tray.removeIconToTarget(shrunk, nil)");
    game.RunFor(ThrowMs + 50);

    EXPECT_FALSE(thrown->GetParent());
    EXPECT_TRUE(shrunk.GetParent());
    EXPECT_EQ(shrunk.GetScaleX(), 0);
}

TEST_F(TrayTest, QueuedWorkIsSplitIntoProducts)
{
    const struct
    {
        const char* ingredients;
        std::vector<std::string> groups;
    } cases[] = {
        {"'#bun', '#ham', '#tea'", {"#bun#ham", "#tea"}},
        {"'#bun', '', '#ham'", {"#bun#ham"}},
        {"'#bun', '#tea'", {"#bun", "#tea"}},
        {"'#ham', '#tea', '#foam'", {"#tea", "#foam"}},
        {"'#cup[big]', '#milk'", {"#cup[big]#milk"}},
    };

    for (const auto& [ingredients, groups] : cases)
    {
        Run(std::string("queue(") + ingredients + ")");
        EXPECT_EQ(Candidates(*queue), groups) << ingredients;
        level->GetTaskSystem()->CancelTasksFor(level->GetHero(), false);
    }

    Run("local odd = source('#ham') odd.isValidProductForCommit = function() return true end work(odd) queue('#tea')");
    EXPECT_THAT(Candidates(*queue), ElementsAre("#ham", "#tea"));
}

TEST_F(TrayTest, AQueueTakesOnlyItsCharactersWorkUnlessItIsShared)
{
    auto& cook = Add<Character>("{class = 'Character', name = 'cook'}");
    Run("queue('#tea') work(source('#ice'), cook)");

    EXPECT_THAT(Candidates(*queue), ElementsAre("#tea"));
    EXPECT_THAT(Candidates(tray->GetTrayQueue(&cook)), ElementsAre("#ice"));
    EXPECT_THAT(Candidates(tray->GetTrayQueue(nullptr)), ElementsAre("#tea", "#ice"));

    cook.SetObsolete(true);
    game.Step();
    EXPECT_THAT(Candidates(*tray->GetQueues()[1]), IsEmpty()) << "it does not turn into a shared one";
}

TEST_F(TrayTest, AScriptMayAddQueuesDuringTheTick)
{
    Run(R"(local object = source('#tea')
           function object:getIngredientNameForTrayIcon()
               for _ = 1, 20 do tray:getCurrentIngredients(level:add{class = 'Object'}) end
               return '#tea'
           end
           work(object))");
    game.Step();
    EXPECT_EQ(queue->GetPlaceholderIcons()[0]->GetName(), "#tea");
}

TEST_F(TrayTest, ACompoundProductIsAssembledInABalloon)
{
    Run("queue('#cup', '#milk', '#foam')");
    ASSERT_TRUE(game.RunUntil("tray:getCurrentIngredients(hero) == '#cup#milk'"));
    const SmartPtr<OrderBalloon> balloon = queue->GetCompoundBalloon();
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->GetParent(), level->GetMessageLayer());
    EXPECT_TRUE(IsTrue("tray:getIngredientSource(hero, 2) == tray:getCurrentIngredientList(hero)[2]"));
    EXPECT_TRUE(IsTrue("not tray:getIngredientSource(hero, 0) and not tray:getIngredientSource(hero, 3)"));

    game.RunFor(200);
    EXPECT_EQ(balloon->GetSlots()[0]->GetImage(), level->GetProductIconImage("#cup#milk"));
    EXPECT_EQ(balloon->GetSlots()[0]->GetX(), -60);

    ASSERT_TRUE(FinishWork());
    EXPECT_THAT(Carried(), ElementsAre("#cup#milk#foam"));
    EXPECT_EQ(Number("tray:getCurrentIngredientCount(hero)"), 0);
    game.RunFor(1100);
    EXPECT_FALSE(balloon->GetParent());
}

TEST_F(TrayTest, ALoneIngredientNeedsNoBalloonWhenItIsAProductOrForbidsOne)
{
    for (const char* work : {"queue('#tea')", "local bun = source('#bun') bun.noCompound = true work(bun)"})
    {
        Run(std::string("started = nil ") + work);
        ASSERT_TRUE(game.RunUntil("started"));
        EXPECT_FALSE(queue->HasCompoundBalloon()) << work;
        ASSERT_TRUE(FinishWork());
    }

    // The source is committed already, and nothing follows it.
    EXPECT_FALSE(IsTrue("tray:startIngredient{hero, 500, nil, nil, false, tray:getIngredientSource(hero, 1)}"));
}

TEST_F(TrayTest, AnAssemblyThatLeadsNowhereIsCleared)
{
    const struct
    {
        const char* next;
        bool kept;
    } cases[] = {{"", false},      {"'#milk'", true}, {"'#tea'", false},
                 {"'#cup'", true}, {"'#foam'", true}, {"'#ham'", false}};

    for (const auto& [next, kept] : cases)
    {
        Run(std::string("local cup = source('#cup') work(cup) tray:commitIngredient(hero, cup)"));
        level->GetTaskSystem()->CancelTasksFor(level->GetHero(), false);
        Run(std::string("queue(") + next + ") tray:checkCompoundIngredients(hero)");
        EXPECT_EQ(!queue->GetCurrentIngredients().empty(), kept) << next;

        level->GetTaskSystem()->CancelTasksFor(level->GetHero(), false);
        queue->ClearCurrentIngredients();
    }
}

TEST_F(TrayTest, AnAbandonedAssemblyClosesByItself)
{
    Run("tray:setCompoundBallonAutoCloseDuration(hero, 3000) queue('#bun')");
    game.RunFor(2900);
    EXPECT_TRUE(queue->HasCompoundBalloon());
    game.RunFor(200);
    EXPECT_FALSE(queue->HasCompoundBalloon());
    EXPECT_THAT(queue->GetCurrentIngredients(), IsEmpty());
}

TEST_F(TrayTest, PlaceholdersAnnounceTheQueuedProductsThatFit)
{
    Make({"#key"});
    Run("queue('#tea')");
    EXPECT_FALSE(queue->WillTrayBeFull());
    Run("queue('#bun', '#ham', '#ice')");
    EXPECT_TRUE(queue->WillTrayBeFull());
    game.Step(3);

    const auto& icons = queue->GetPlaceholderIcons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[1]->GetName(), "#bun#ham");
    EXPECT_EQ(icons[1]->GetLocation(), Tray::GetSlotPosition(2));
    EXPECT_TRUE(icons[1]->IsVisible());
    EXPECT_NEAR(icons[1]->GetAlpha(), 0.4f, 0.1f);
    EXPECT_FALSE(icons[2]->IsVisible());
}

TEST_F(TrayTest, OnAFullTrayAProductMayBeginButNotGoOn)
{
    Run("queue('#bun')");
    EXPECT_TRUE(queue->IsValidNextIngredient("#ham"));
    EXPECT_FALSE(queue->IsValidNextIngredient("#milk"));

    Make({"#tea", "#tea", "#tea"});
    EXPECT_FALSE(queue->IsValidNextIngredient("#ham"));
    EXPECT_TRUE(queue->IsValidNextIngredient("#cup"));
}

} // namespace
