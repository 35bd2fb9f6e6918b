#include "tests/source/game/support/RestaurantTest.h"

#include "engine/core/text/Format.h"
#include "engine/script/LuaState.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/grid/Grid.h"
#include "source/game/GameClasses.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/tray/BonusManager.h"
#include "source/game/tray/Tray.h"

using namespace QV;

namespace
{

class ListeningChallenge : public Challenge
{
public:
    void OnTrayChanged(int oldCount, int newCount, int slotCount, bool byDelivery) override
    {
        Note(Format("%d to %d of %d%s", oldCount, newCount, slotCount, byDelivery ? " by delivery" : ""));
    }
    void OnProductAddedToTray(Sprite* product) override { Note("added " + product->GetName()); }
    void OnTrayIconCreated(Sprite* product) override { Note("landed " + product->GetName()); }
    void OnProductRemovedFromTray(Sprite* product, bool byDelivery) override
    {
        Note((byDelivery ? "delivered " : "removed ") + product->GetName());
    }
    void OnProductMelted(Sprite* product) override { Note("melted " + product->GetName()); }
    void OnProductDecayed(const utf8string& ingredient) override { Note("decayed " + ingredient); }

    std::vector<std::string> events;

private:
    void Note(const utf8string& event) { events.push_back(event.str()); }
};

class OpenRestaurant : public MorLevel
{
public:
    void Setup(const LuaVar& description) override
    {
        Level::Setup(description);
        CreateTaskSystem();
        CreateHighlightBlink();
        CreateStandardLayers();
        CreateGrid(description["grid"]);
        manager = std::make_shared<ChallengeManager>(description["challengeEntry"]);
    }

    void Tick(int ms) override
    {
        Level::Tick(ms);
        GetBonusManager()->Update(ms);
    }

    void Layout() override {}
    bool IsGameplayRunning() const override { return !IsInStory(); }
    bool IsNotPaused() const override { return true; }
    ChallengeManager* GetChallengeManager() const override { return manager.get(); }

private:
    std::shared_ptr<ChallengeManager> manager;
};

} // namespace

RestaurantTest::RestaurantTest()
{
    AddImage("tray3:widebar", {330, 100}, {}, Color::Blue);
    AddScript(R"(
        characterTypes = {default = {}}
        function work(object, actor)
            return taskSystem:addTask{class = "WorkTask", actor = actor or hero, target = object}
        end
    )");
}

void RestaurantTest::RegisterClasses(ObjectFactory& factory)
{
    RegisterGameClasses(factory);
    factory.Register<ListeningChallenge>("ListeningChallenge");
    factory.Register<OpenRestaurant>("OpenRestaurant");
}

MorLevel& RestaurantTest::Open(const std::string& fields)
{
    auto& level = dynamic_cast<MorLevel&>(LoadLevel(R"(
        class = "OpenRestaurant", challengeEntry = {class = "ListeningChallenge"},
        onWorkStart = function() return false end,
    )" + fields));
    level.SetHero(&Add<Character>("{class = 'Hero', name = 'hero'}"));

    Tray* tray = level.AddTray(true, 3);
    tray->Setup(Eval("{name = 'tray', x = 1000, y = 1300, originalY = 1300}"));
    tray->isMainTray = true;
    GetLuaGlobals()["tray"] = tray;
    return level;
}

std::vector<std::string> RestaurantTest::TakeChallengeEvents()
{
    return std::exchange(dynamic_cast<ListeningChallenge&>(*GetCurrentChallenge()).events, {});
}
