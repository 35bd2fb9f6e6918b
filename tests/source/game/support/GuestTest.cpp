#include "tests/source/game/support/GuestTest.h"

#include "source/game/GameClasses.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/Tray.h"

using namespace QV;

namespace
{

constexpr const char* Globals = R"(
    episodeLevels = {{room = "room1", shifts = {{{"test.lua", skipChooser = true}}}}}
    characterTypes = {default = {walkSpeed = 2000}}
    globalThrowDuration = 100
    MoodStartDecreaseAnimRelative, MoodStartShakeTimeMS = 0.5, 1000
    MoodHeartsAppearLapse, MoodFillDuration, HeartsEatingHideDelay = 50, 200, 300
    HeartAnimationParameters = {shakeRotation = 0.2, durationOfOneShake = 100, shakeDuration = 400, xShake = 3,
        changeShakeState = 50, jumpDuration = 400, xJump = 20, yJumpTop = -30, yJumpBottom = 60, initialScale = 1,
        finalScale = 0.5}
    floaters = {}
    for name in ("register moodTip checkoutChoiceTip checkout fullOrder quickBonus deliverCombo addHearts"):gmatch("%a+") do
        floaters[name] = {fontColor = {{1, 1, 1, 1}}}
    end
)";

constexpr const char* LevelFields = R"(
    class = "MorLevel", dontShowEpisodeDialog = true,
    metadifficultyMoodMultiplier = {1, 1, 1},
    values = {maxTraySize = 4, closeDelay = 600000, moodDropTime = 4000, tableStartMoodDropTimeMultiplier = 1,
        thinkTime = 300, eatTime = 1000, waitAtDirtyTableTime = 1000, walkSpeed = 2000},
    productSettings = {["#tea"] = {}, ["#cake"] = {}},
    generateOrderDescription = function() return wanted end,
    onCustomerGroupStateEnter = function(_, _, state) states[#states + 1] = state end,
)";

constexpr const char* Furniture = R"(
    {class = "Hero", name = "hero", x = 1000, y = 200},
    {class = "Tray", name = "tray", x = 1000, y = 1400, originalY = 1400},
    {class = "TableQueue", name = "table", groupedLines = true, queueDesc = {class = "Queue",
        positions = {{{300, 1000}, {360, 1000}}, {{300, 1100}, {360, 1100}}}}},
    {class = "Counter", name = "counter", collapse = true, queueDesc = {class = "Queue", positions = {{{1500, 500}}}}},
    {class = "Chair", name = "t1_chair1", x = 700, y = 700, workPos = {700, 740}, characterPos = {700, 700}},
    {class = "Chair", name = "t1_chair2", x = 900, y = 700, workPos = {900, 740}, characterPos = {900, 700}},
)";

constexpr const char* AfterLoading = R"(
    states, left, wanted = {}, {}, {"#tea"}
    for _, name in ipairs{"tray", "counter", "t1", "t1_chair1", "t1_chair2"} do _G[name] = level:getObject(name) end
    t1:cpp_onLevelInitialized()
    function newGuest()
        return {class = "Customer", image = "box:test", x = 100, y = 1200, leaveRoom = function(self, turn, _, satisfied)
            left[#left + 1] = turn .. ":" .. tostring(satisfied)
            self.obsolete = not stayAfterLeaving
        end}
    end
)";

} // namespace

GuestTest::GuestTest()
{
    AddScript(Globals);
    for (const char* product : {"#tea", "#cake", "#tea#milk"})
        AddImage(std::string("product") + product + ":test_icons", {80, 80});
    for (const char* heart : {"mood_heart", "mood_heart_little", "mood_heart_empty"})
        AddImage(std::string(heart) + ":gamescene", {30, 30});
    AddImage("balloon:gamescene", {90, 90}, "borderLeft = 20, borderRight = 20, borderTop = 20, borderBottom = 20");
    AddImage("balloon_pointer1:gamescene", {20, 20});
}

void GuestTest::RegisterClasses(ObjectFactory& factory)
{
    RegisterGameClasses(factory);
}

std::shared_ptr<Player> GuestTest::CreatePlayer()
{
    return std::make_shared<MorPlayer>("Tester");
}

void GuestTest::OpenRestaurant(const std::string& objects, const std::string& tableFields)
{
    const std::string table =
        "{class = 'Table', name = 't1', image = 'box:test', x = 750, y = 650, " + tableFields + "},";
    auto& level = dynamic_cast<MorLevel&>(
        LoadLevel(std::string(LevelFields) + "objects = {" + Furniture + table + objects + "}"));
    for (const char* product : {"#tea", "#cake", "#tea#milk"})
        level.AddPossibleProduct(product);
    Run(AfterLoading);
    ASSERT_TRUE(game.RunUntil([&level] { return level.GetPhase() == LevelPhase::Running; }, 5000));
}

CustomerGroup& GuestTest::Spawn(int size, const std::string& fields)
{
    std::string guests;
    for (int index = 0; index < size; ++index)
        guests += "newGuest(), ";
    Run("group = level.gameLayer:newChild{class = 'CustomerGroup', place = 'table', customers = {" + guests + "}, " +
        fields + "} group:onInitialized()");
    return Get<CustomerGroup>("group");
}

testing::AssertionResult GuestTest::Reaches(const std::string& state)
{
    return game.RunUntil("states[#states] == '" + state + "'") << "; the states were " << Joined("states");
}

void GuestTest::Carry(const std::string& products)
{
    Tray& tray = Get<Tray>("tray");
    for (const LuaVar& name : Eval(products).Items())
        tray.MakeProduct(name.ToString(), {});
}

void GuestTest::Serve(const std::string& products)
{
    Carry(products);
    CustomerGroup& group = Get<CustomerGroup>("group");
    group.OnCustomerWorkStart(nullptr);
    group.OnCustomerWorkFinish(nullptr);
}
