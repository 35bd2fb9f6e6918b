#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/level/NodeSearch.h"
#include "source/cm/world/Character.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/furniture/Bed.h"
#include "source/game/hints/HintArrow.h"
#include "source/game/level/MorLevel.h"
#include "source/game/orders/OrderBalloon.h"
#include "tests/play/support/GameTest.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace
{

using namespace QV;

/// A guest house with one resident, and a café with two tables, without hints, so that the test decides the clicks.
constexpr const char* DayScript = R"(
    QV.settings.usehints = false
    local stations = {"coffee", "cake", "waffle", "berries", "icecream", "milk"}
    local values = {
        maxTraySize = 3, closeDelay = 40000, moodDropTime = 60000, thinkTime = 500, eatTime = 1000,
        moneyPerProductHappy = 40, moneyPerProductEcstatic = 50, tip = 1, tipHappy = 4, tipEcstatic = 6,
        moneyFullOrderAtOncePerProduct = 3, checkoutComboBonus = 20,
    }

    function day(room, triggers)
        levelDesc = Day.describe(room, {
            dontShowEpisodeDialog = true, triggers = triggers, values = values,
            metadifficultyMoodMultiplier = {1, 1, 1}, productSettings = {["#coffee"] = {}, ["#cake"] = {}},
        })
    end

    function house() day(House.room(0, stations, true), {House.wake(200, 1, {wishes = {{'#coffee'}}})}) end
    function fullHouse()
        day(House.room(2, stations, true), {
            House.wake(200, 1, {wishes = {{'#coffee'}}}),
            House.wake(200, 2, {wishes = {{'#cake', '#cake'}}}),
            Guests.arrive(200, {"gardener", "student"}, {wishes = {{'#milk', '#milk', '#milk'}}}),
            Guests.arrive(200, {"banker", "painter"}, {wishes = {{'#milk', '#milk', '#milk'}}}),
        })
    end
    function nursery() day(House.room(0, stations, true), {House.cry(200)}) end
    function cafe()
        day(Cafe.room(2, stations), {
            Guests.arrive(200, {"gardener"}, {wishes = {{'#coffee'}}}),
            Guests.arrive(200, {"student"}, {wishes = {{'#cake'}}}),
        })
    end
    function group(number) return Guests.present()[number] end
)";

bool Overlap(const Bounds& a, const Bounds& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Bounds& box)
{
    std::ostringstream text;
    text << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
    return text.str();
}

Bounds BoxOf(const GameNode& node, bool withChildren = false)
{
    return node.GetBoundsInAncestor(withChildren, true, nullptr);
}

/// What a rising number must leave free, each with the name that a failure gives it.
using Kept = std::vector<std::pair<std::string, Bounds>>;

/// The upper half of a character, where the face is.
void KeepHead(Kept& kept, const std::string& name, const GameNode& character)
{
    const Bounds body = BoxOf(character);
    kept.emplace_back(name, Bounds{body.left, body.top, body.right, body.top + body.GetHeight() / 2});
}

class FloatersTest : public GameTest
{
protected:
    void OpenDay(const std::string& room)
    {
        OpenLevel(std::string(DayScript) + room + "()");
        ASSERT_TRUE(game.RunUntil("level.isPlaying"));
        hero = game.Get<Character>("hero");
    }

    void ClickObject(const std::string& name) { game.Click("level:getObject('" + name + "')"); }

    void Fetch(std::initializer_list<const char*> stations)
    {
        for (const char* station : stations)
            ClickObject(station);
        ASSERT_TRUE(game.RunUntil([this] { return hero->IsIdle(); }));
    }

    /// The numbers that rise now and whose text holds `text`.
    static std::vector<SmartPtr<BonusFloater>> RisingFloaters(const std::string& text = "")
    {
        const MorLevel* level = GetCurrentMorLevel();
        std::vector<SmartPtr<BonusFloater>> rising =
            CollectDescendants<BonusFloater>(level ? level->GetFloaterLayer() : nullptr, true);
        std::erase_if(rising, [&text](const SmartPtr<BonusFloater>& floater) {
            return !floater->IsActive() || !floater->IsVisible() ||
                   floater->GetText().str().find(text) == std::string::npos;
        });
        return rising;
    }

    /// Frame after frame for that long, the rising numbers whose text holds `text` must leave free whatever `kept`
    /// lists; it names the first that one covers. Returns in how many frames such a floater was seen at all.
    int WatchFloaters(int ms, const std::function<Kept()>& kept, const std::string& text = "")
    {
        int seen = 0;
        for (int elapsed = 0; elapsed < ms; elapsed += Testing::Driver::FrameMs)
        {
            game.Step();
            for (const SmartPtr<BonusFloater>& floater : RisingFloaters(text))
            {
                ++seen;
                const Bounds box = BoxOf(*floater, true);
                for (const auto& [name, other] : kept())
                {
                    if (Overlap(box, other))
                    {
                        ADD_FAILURE() << "\"" << floater->GetText().str() << "\" at " << Describe(box) << " covers "
                                      << name << " at " << Describe(other) << ", " << elapsed << " ms in";
                        return seen;
                    }
                }
            }
        }
        return seen;
    }

    /// The head of the main customer of the group and the hearts over it.
    static void KeepFaceAndHearts(Kept& kept, const CustomerGroup& group)
    {
        if (!group.GetMain())
            return;
        KeepHead(kept, "the face of " + group.GetMain()->GetName().str(), *group.GetMain());
        const MoodHearts* hearts = group.GetHearts();
        if (hearts && hearts->IsVisible() && hearts->GetAlpha() > 0)
        {
            int number = 0;
            for (const GameNode* heart = hearts->GetFirstChild(); heart; heart = heart->GetSibling())
            {
                ++number;
                if (heart->IsVisible())
                    kept.emplace_back("heart " + std::to_string(number), BoxOf(*heart));
            }
        }
    }

    /// Serves the resident in bed what she asked for, then has her pay: what she earns each time must leave `kept`
    /// free.
    void ServeAndBill(const std::string& resident, std::initializer_list<const char*> stations,
                      const std::function<Kept()>& kept, const std::string& picture)
    {
        Fetch(stations);
        game.Click(resident + ".table");
        EXPECT_GT(WatchFloaters(3000, kept), 0) << "the gained heart and the bonus for the whole order";
        game.Screenshot(picture + "-delivery");

        ASSERT_TRUE(game.RunUntil(resident + ".state == 'AskCleanToPay'"));
        game.Click(resident + ".table");
        ASSERT_TRUE(game.RunUntil(resident + ".state == 'PayingAnimation'"));
        EXPECT_GT(WatchFloaters(2500, kept), 0) << "the money and the tip";
        game.Screenshot(picture + "-payment");
    }

    /// Plays the first day until the bonus for clean tables shows, and watches it rise.
    void WatchTheBonusForCleanTables(const std::string& picture)
    {
        const std::string text = game.Text("QV.getText('FLOATER_ALL_CLEAN')");
        const auto shown = [&text] { return !RisingFloaters(text).empty(); };
        const std::int64_t deadline = game.Clock().MonotonicMs() + 400'000;
        while (!game.RunUntil(shown, 320))
        {
            ASSERT_LT(game.Clock().MonotonicMs(), deadline) << "no bonus for clean tables";
            ASSERT_FALSE(game.IsTrue("scene:hasDialog('levelDone')")) << "no bonus for clean tables";
            if (const std::optional<PointF> position = ChooseClick())
                game.Click(*position);
        }
        const auto faces = [] {
            Kept kept;
            for (const SmartPtr<Customer>& guest : GetCurrentMorLevel()->CollectInGameLayer<Customer>())
            {
                if (guest->IsVisible() && guest->GetAlpha() > 0)
                    KeepHead(kept, "the face of " + guest->GetName().str(), *guest);
            }
            return kept;
        };
        EXPECT_GT(WatchFloaters(800, faces, text), 0);
        game.Screenshot(picture);
        EXPECT_GT(WatchFloaters(1700, faces, text), 0);
    }

    Character* hero = nullptr;
};

TEST_F(FloatersTest, WhatAResidentEarnsFloatsAboveTheBedClearOfHerFaceAndHearts)
{
    OpenDay("house");
    ASSERT_TRUE(game.RunUntil("group(1) and group(1).state == 'Ordering'"));
    const SmartPtr<CustomerGroup> resident(game.Get<CustomerGroup>("group(1)"));
    ServeAndBill(
        "group(1)", {"coffee"},
        [&resident] {
            Kept kept;
            KeepFaceAndHearts(kept, *resident);
            return kept;
        },
        "floaters-bed");
}

TEST_F(FloatersTest, WhatIsPaidAtTheTillFloatsAboveTamsasHead)
{
    OpenDay("cafe");
    ASSERT_TRUE(
        game.RunUntil("#Guests.present() == 2 and group(1).state == 'Ordering' and group(2).state == 'Ordering'"));
    Fetch({"coffee", "cake"});
    game.Click("group(1).table");
    game.Click("group(2).table");
    ASSERT_TRUE(game.RunUntil("group(1).state == 'Paying' and group(2).state == 'Paying'"));
    ClickObject("counter");
    ASSERT_TRUE(game.RunUntil("group(1).state == 'PayingAnimation'"));

    const auto herHead = [this] {
        Kept kept;
        KeepHead(kept, "Tamsa's head", *hero);
        return kept;
    };
    EXPECT_GT(WatchFloaters(4000, herHead, game.Text("QV.getText('FLOATER_COMBO')")), 0) << "the combo";
    EXPECT_TRUE(game.IsTrue("math.abs(hero.x - level:getObject('counter').workPos.x) < 60")) << "at the till";
    game.Screenshot("floaters-till");
}

// The beds stand one above the other and the tables beside them: what the lower bed's resident earns rises past her,
// the upper bed and the tables, whose guests still wait with their orders.
TEST_F(FloatersTest, WhatTheLowerBedEarnsLeavesHerAndTheOthersInTheRoomFree)
{
    OpenDay("fullHouse");
    ASSERT_TRUE(game.RunUntil("#Guests.present() == 4 and (function() for _, group in ipairs(Guests.present()) do "
                              "if group.state ~= 'Ordering' then return false end end return true end)()",
                              30'000));
    game.Run("lower = level:getObject('bed2').group others = {} for _, group in ipairs(Guests.present()) do "
             "if group ~= lower then others[#others + 1] = group end end");
    const SmartPtr<CustomerGroup> lower(game.Get<CustomerGroup>("lower"));
    std::vector<SmartPtr<CustomerGroup>> others;
    for (int number = 1; number <= 3; ++number)
        others.emplace_back(game.Get<CustomerGroup>("others[" + std::to_string(number) + "]"));
    const auto kept = [&lower, &others] {
        Kept kept;
        KeepFaceAndHearts(kept, *lower);
        for (const SmartPtr<CustomerGroup>& group : others)
        {
            KeepFaceAndHearts(kept, *group);
            if (const OrderBalloon* balloon = group->GetOrderBalloon())
                kept.emplace_back("the order of " + group->GetMain()->GetName().str(), BoxOf(*balloon, true));
        }
        return kept;
    };

    ServeAndBill("lower", {"cake", "cake"}, kept, "floaters-lower-bed");
}

// Tamsa brings the nanny her bottle from in front of the dresser; what the nanny earns rises clear of both of them.
TEST_F(FloatersTest, WhatTheNannyEarnsRisesClearOfHerAndOfTamsa)
{
    OpenDay("nursery");
    ASSERT_TRUE(game.RunUntil("group(1) and group(1).state == 'Ordering'"));
    const SmartPtr<CustomerGroup> nanny(game.Get<CustomerGroup>("group(1)"));
    const auto kept = [this, &nanny] {
        Kept kept;
        KeepFaceAndHearts(kept, *nanny);
        KeepHead(kept, "Tamsa's head", *hero);
        return kept;
    };

    Fetch({"milk"});
    ClickObject("dresser");
    EXPECT_GT(WatchFloaters(3000, kept), 0) << "the gained heart";
    game.Screenshot("floaters-nursery");
}

// Tamsa stands beside the bed while she serves or tidies it; the arrow that points at the bed must not be behind her.
TEST_F(FloatersTest, TheBedsArrowStaysClearOfTamsaAtTheBed)
{
    OpenDay("house");
    ASSERT_TRUE(game.RunUntil("group(1) and group(1).state == 'Ordering'"));
    Fetch({"coffee"});
    ClickObject("bed1");
    ASSERT_TRUE(game.RunUntil([this] { return hero->IsIdle(); }));

    Bed* bed = game.Get<Bed>("level:getObject('bed1')");
    const SmartPtr<SpriteExt> arrow = CreateHintArrow("bed arrow", HintArrowDirection::Automatic, *bed);
    ASSERT_TRUE(arrow);
    game.RunFor(600);
    const Bounds arrowBox = BoxOf(*arrow, true);
    const Bounds herBox = BoxOf(*hero);
    EXPECT_FALSE(Overlap(arrowBox, herBox)) << "arrow " << Describe(arrowBox) << ", Tamsa " << Describe(herBox);
    EXPECT_TRUE(Overlap(arrowBox, BoxOf(*bed))) << "it still points at the bed";
    game.Screenshot("floaters-bed-arrow");
    RemoveHintArrow(arrow.Get(), false);
}

// At the end of the first day the last guests walk from the till to the door past the middle of the room, where the
// bonus for clean tables is shown.
TEST_F(FloatersTest, TheBonusForCleanTablesStaysClearOfTheLeavingGuestsFaces)
{
    for (const PointI size : {PointI{1920, 1080}, PointI{1024, 768}})
    {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        game.Stop();
        std::filesystem::remove_all(std::string(std::getenv("XDG_DATA_HOME")) + "/Quorvel");
        Launch();
        game.Resize(size);
        ASSERT_TRUE(game.RunUntil("level"));
        WatchTheBonusForCleanTables("floaters-clean-tables-" + std::to_string(size.x));
    }
}

} // namespace
