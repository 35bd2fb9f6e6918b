#include "source/game/customers/MorCharacter.h"

#include "source/cm/level/LevelLayer.h"
#include "source/game/GameClasses.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/Order.h"
#include "source/game/tray/Tray.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class MorCharacterTest : public LevelTest
{
protected:
    void RegisterClasses(ObjectFactory& factory) override { RegisterGameClasses(factory); }

    void SetUp() override
    {
        for (const char* id : {"guest", "guest_shadow", "guest_idle_happy", "guest_selected", "guest_f"})
            AddImage(id, {80, 200});
        AddImage("guest_sit_idle_right", {160, 200}, "cols = 2");
        AddImage("guest_sit_idle_right_sad", {160, 240}, "cols = 2");
        AddImage("table", {400, 120}, {}, Color::Blue);
        AddScript("moodAppearances = {'happy', 'happy', 'happy', 'happy', 'happy'} characterTypes = {guest = {}}");
    }

    /// The table covers the seated guest's lowest 100 units.
    Chair& LoadDiningRoom(const std::string& chairFields = {})
    {
        LoadLevel("values = {tableClipHeight = 60}, animationDescs = {sit_idle_right = {noShadow = true}}");
        Add<Table>("{class = 'Table', name = 't', baseAnimation = 'table', x = 400, y = 500}");
        auto& chair = Add<Chair>("{class = 'Chair', name = 't_chair1', x = 480, y = 400, characterPos = {500, 600},"
                                 " workPos = {300, 700}, " +
                                 chairFields + "}");
        Run("t:cpp_onLevelInitialized()");
        return chair;
    }

    Customer& AddGuest(const std::string& fields = {})
    {
        return Add<Customer>("{class = 'Customer', traits = 'guest', baseAnimation = 'guest', " + fields + "}");
    }
};

TEST_F(MorCharacterTest, ASeatedCharacterShowsAboveTheTableDownToItsEdge)
{
    Chair& chair = LoadDiningRoom();
    Customer& guest = AddGuest();
    chair.Place(&guest);

    MorCharacter* top = guest.GetTopPart();
    ASSERT_TRUE(dynamic_cast<Customer*>(top));
    EXPECT_EQ(top->GetName(), "guestTopPart");
    EXPECT_TRUE(top->IsSelfOrDescendantOf(&Get<Table>("t")));
    EXPECT_EQ(guest.GetParent(), &chair);
    EXPECT_EQ(guest.GetScreenLocation(), PointF(500, 600));
    EXPECT_FALSE(guest.GetShadow()->IsVisible());
    EXPECT_THAT(game.PixelAt({500, 530}), Testing::IsColor(Color::Red));
    EXPECT_THAT(game.PixelAt({500, 550}), Testing::IsColor(Color::Blue));

    Run("guest.emotion = 'sad' guest.currentFrame = 1");
    EXPECT_EQ(top->GetAnimationFull(), "guest_sit_idle_right_sad");
    EXPECT_EQ(top->GetFrame(), 1);
    EXPECT_THAT(game.PixelAt({500, 370}), Testing::IsColor(Color::Red));
    EXPECT_THAT(game.PixelAt({500, 550}), Testing::IsColor(Color::Blue));

    Run("guest.recalcLocalFloor = false guest.floor = 7");
    EXPECT_EQ(guest.GetFloor(), 0);
    EXPECT_EQ(top->GetFloor(), 7);
}

TEST_F(MorCharacterTest, StandsUpBeforeItWalks)
{
    Chair& chair = LoadDiningRoom();
    Customer& guest = AddGuest();
    chair.Place(&guest);
    const WeakPtr<MorCharacter> top = guest.GetTopPart();

    Run("taskSystem:addTask{class = 'WalkToTask', actor = guest, target = {900, 700}}");
    ASSERT_TRUE(game.RunUntil("guest.x == 900", 5000));
    EXPECT_TRUE(IsTrue("guest.chair == nil and guest.station == nil"));
    EXPECT_EQ(guest.GetParent(), GetCurrentLevel()->GetGameLayer());
    EXPECT_TRUE(guest.GetShadow()->IsVisible());
    EXPECT_TRUE(top.IsExpired());
}

TEST_F(MorCharacterTest, ItsTopPartNeverStaysBehind)
{
    Chair& chair = LoadDiningRoom();
    Customer& guest = AddGuest();
    chair.Place(&guest);
    const SmartPtr<MorCharacter> first = guest.GetTopPart();

    Run("guest:sitAtChair(t_chair1) guest:sitAtChair(t)");
    EXPECT_TRUE(first->IsObsolete());
    EXPECT_EQ(guest.GetScreenLocation(), PointF(500, 600));

    const WeakPtr<MorCharacter> second = guest.GetTopPart();
    chair.RemoveOccupant(&guest);
    chair.ReleaseChildren();
    game.Step();
    EXPECT_TRUE(second.IsExpired());
}

TEST_F(MorCharacterTest, SitOffsetDependsOnEpisodeChairAndDirection)
{
    const struct
    {
        const char* sitOffset;
        const char* direction;
        PointF offset;
    } cases[] = {
        {"5", "right", {0, 0}},
        {"{3, 4}", "right", {3, 4}},
        {"{3, 4}", "left", {-3, 4}},
        {"{default = {1, 2}, room2 = {5, 6}}", "right", {1, 2}},
        {"{default = {1, 2}, room1 = {5, 6}}", "right", {5, 6}},
        {"{default = {1, 2}, room1 = {default = {5, 6}, window = {7, 8}}}", "right", {5, 6}},
        {"{default = {1, 2}, room1 = {default = {5, 6}, chair1 = {7, 8}}}", "right", {7, 8}},
    };
    for (const auto& [sitOffset, direction, offset] : cases)
    {
        Chair& chair = LoadDiningRoom(std::string("doTopPartSplit = false, direction = '") + direction + "'");
        Run(std::string("characterTypes.guest.sitOffset = ") + sitOffset);
        Customer& guest = AddGuest();
        chair.Place(&guest);
        EXPECT_EQ(guest.GetScreenLocation(), PointF(500, 600) + offset) << sitOffset;
        EXPECT_FALSE(guest.GetTopPart());
    }
}

using CustomerTest = MorCharacterTest;

TEST_F(CustomerTest, LooksFollowMoodSelectionAndGender)
{
    LoadLevel();
    Customer& guest = AddGuest("defaultAnimation = 'idle'");
    SmartPtr<CustomerGroup> group = MakeSmart<CustomerGroup>();
    guest.SetGroup(group.Get());
    const auto idleImageAfter = [&](const char* change) {
        Run(std::string(change) + " guest:playDefaultAnimationWithMood()");
        return guest.GetAnimationFull();
    };

    EXPECT_EQ(idleImageAfter(""), "guest_idle_happy");
    EXPECT_EQ(idleImageAfter("guest.showCustomerMoodAppearance = false"), "guest");
    EXPECT_EQ(idleImageAfter("guest.showCustomerMoodAppearance = true guest.selected = true"), "guest_selected");
    group.Reset();
    EXPECT_EQ(idleImageAfter("guest.selected = false"), "guest");
    EXPECT_EQ(idleImageAfter("guest.gender = 'f'"), "guest_f");
}

TEST_F(CustomerTest, ReadsItsExitAndWhereItsOrderHangs)
{
    Chair& chair = LoadDiningRoom();
    Customer& plain = AddGuest("x = 50, y = 300, exit = 'door'");
    EXPECT_EQ(plain.GetState(), "idle");
    EXPECT_FALSE(plain.exit);
    EXPECT_EQ(plain.GetOverheadOffset().y, -180);
    EXPECT_EQ(plain.GetFloaterPosition(), PointF(50, 170));
    chair.Place(&plain);
    EXPECT_EQ(plain.GetFloaterPosition(), chair.GetFloaterPosition());

    Run("characterTypes.guest.orderOffsetY = 50");
    const Customer& tall = AddGuest("exit = {10, 20}");
    EXPECT_EQ(tall.exit, PointF(10, 20));
    EXPECT_EQ(tall.GetOverheadOffset().y, -150);
}

TEST_F(CustomerTest, ShowsItsOwnOrderWhileThatLacksSomething)
{
    LoadLevel();
    Customer& guest = AddGuest();
    Run("guest:createOrder{'tea'} guest:updateOrderOverhead(false)");
    ASSERT_TRUE(guest.GetOverhead());
    EXPECT_EQ(Number("guest.order:countProduct('#tea')"), 1);

    Run("guest:createOrder() guest:updateOrderOverhead(false)");
    EXPECT_EQ(guest.GetOrder<Order>()->GetStepCount(), 1);
    EXPECT_FALSE(guest.GetOverhead());
    Run("guest:removeOrder()");
    EXPECT_TRUE(IsTrue("guest.order == nil"));
}

using HeroTest = MorCharacterTest;

TEST_F(HeroTest, CarriesTheTrayWhileItHoldsAProductAndSheIsFree)
{
    AddImage("guest_tray", {80, 200});
    LoadLevel("class = 'MorLevel', values = {maxTraySize = 2}, objects = {{class = 'Tray', name = 'tray'},"
              " {class = 'Hero', name = 'hero', baseAnimation = 'guest'}}");
    auto& hero = Get<MorCharacter>("hero");
    Tray& tray = *GetCurrentMorLevel()->FindTrayFor(&hero);

    const Tray::Product tea = tray.MakeProduct("#tea", {});
    hero.Tick(16);
    EXPECT_EQ(hero.GetAnimationFull(), "guest_tray");
    {
        const ActorLock story = hero.Lock();
        hero.PlayCurrentAnimation();
        EXPECT_EQ(hero.GetAnimationFull(), "guest");
    }
    hero.PlayCurrentAnimation();
    EXPECT_EQ(hero.GetAnimationFull(), "guest_tray");

    tray.RemoveProduct(tea);
    hero.Tick(16);
    EXPECT_EQ(hero.GetAnimationFull(), "guest");
}

} // namespace
