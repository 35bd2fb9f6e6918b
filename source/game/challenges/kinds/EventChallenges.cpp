// Challenges whose progress the level's script reports, and two that break things for the script to have repaired.
//
// A breakable object has an event item, named like it with "_break" appended. The script shows the item at the trigger
// "showEventItem", and calls the item's "onEventHide" once the repair is done.

#include "engine/script/LuaClass.h"
#include "source/cm/level/Event.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"

using namespace QV;

namespace
{

utf8string GetItemName(const utf8string& objectName)
{
    return objectName + "_break";
}

void ShowEventItem(const Level& level, const utf8string& itemName, bool cancelTasks)
{
    const LuaVar data = NewLuaTable();
    data["name"] = itemName;
    data["resetShowForEvent"] = true;
    if (cancelTasks)
        data["cancelTasks"] = true;
    level.CallHook("fireTrigger", "showEventItem", data);
}

class EventChallenge : public Challenge
{
public:
    static void RegisterLuaClass(LuaState* state) { LuaClass<EventChallenge, Challenge>(state, "EventChallenge"); }

    void SetupEvent(int eventGoal, bool sparkles) override
    {
        goal = eventGoal;
        showsEventProgress = sparkles;
    }

    void OnEventProgress(float fraction) override { SetProgress(Truncate(static_cast<float>(goal) * fraction)); }
    void OnEventCompleted() override { Complete(); }
    void OnEventFailed() override { Fail(); }
    bool ShowsEventProgress() const override { return showsEventProgress; }

private:
    bool showsEventProgress = false;
};

/// A group whose script has "breaking" breaks its table as it leaves.
class BreakingTablesChallenge : public EventChallenge
{
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("hideTable", hideTable);
    }

    void OnGroupLeaving(CustomerGroup* group, int) override
    {
        const SmartPtr<Level> level = GetCurrentLevel();
        const SmartPtr<Table> table = group->GetTable();
        if (IsWon() || !level || !table || !Breaks(*group, *table))
            return;

        table->SetPlateState(PlateState::Dirty);
        table->SetUsedInGameplay(false);
        table->SetVisible(!hideTable);

        const utf8string itemName = GetItemName(table->GetName());
        if (GameNode* item = level->FindChild(itemName))
            item->GetLuaField("onEventHide") = [broken = WeakPtr<Table>(table)] { Repair(broken.Lock()); };
        ShowEventItem(*level, itemName, true);
        ShowTextAt(table.Get(), GetEntryText("floater"));
    }

    static bool Breaks(const CustomerGroup& group, const Table& table)
    {
        const bool used = table.GetPlateState() == PlateState::Busy || table.GetPlateState() == PlateState::Dirty;
        return group.GetLuaField("breaking").ToBool() && (used || !group.GetLuaField("onlyWhenTableDirty").ToBool());
    }

    static void Repair(const SmartPtr<Table>& table)
    {
        if (!table)
            return;
        table->SetUsedInGameplay(true);
        table->SetPlateState(PlateState::Empty);
        table->SetVisible(true);
    }

    bool hideTable = false;
};

/// Each list of "breakObjects" is one appliance, which breaks after a random time, and again after its repair, until
/// the goal's number of items have been shown.
class BreakingAppliancesChallenge : public EventChallenge
{
    /// An appliance does not break under the hero's hands, but this much later.
    static constexpr int PostponementMs = 1200;
    static constexpr int WasHiddenTag = 1;

    struct Appliance
    {
        std::vector<utf8string> objectNames;
        /// At 0 or below it is broken.
        int msToBreak = 0;
    };

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("hideItems", hideItems);
        for (const auto& [key, names] : entry.GetField("breakObjects"))
        {
            Appliance& appliance = appliances.emplace_back();
            for (const LuaVar& name : names.Items())
                appliance.objectNames.push_back(name.ToString());
            appliance.msToBreak = DrawBreakTime();
        }
    }

    void OnEventCompleted() override { CheckCompletion(); }

    void Update(int ms) override
    {
        const SmartPtr<Level> level = GetCurrentLevel();
        if (!level || brokenCount >= goal || IsWon())
            return;

        for (std::size_t index = 0; index < appliances.size(); ++index)
        {
            Appliance& appliance = appliances[index];
            if (appliance.msToBreak <= 0 || (appliance.msToBreak -= ms) > 0)
                continue;

            if (IsHeroWorkingAt(*level, appliance))
            {
                appliance.msToBreak = PostponementMs;
                continue;
            }
            for (const utf8string& name : appliance.objectNames)
            {
                PutOutOfUse(*level, level->GetObject(name));
                ShowItem(*level, level->GetObject(GetItemName(name)), index);
            }
        }
    }

    int DrawBreakTime() const { return DrawBetween(GetLuaTable(), "breakDurationMin", "breakDurationMax"); }

    static bool IsHeroWorkingAt(const Level& level, const Appliance& appliance)
    {
        const auto isWorkAtIt = [&](const TaskPtr& task) {
            return std::ranges::any_of(appliance.objectNames, [&](const utf8string& name) {
                const Object* object = level.GetObject(name);
                return object && IsWorkTaskForObject(task.get(), object);
            });
        };
        return level.GetHero() && std::ranges::any_of(level.GetHero()->GetTasks(), isWorkAtIt);
    }

    void PutOutOfUse(const Level& level, const SmartPtr<Object>& object) const
    {
        if (!object)
            return;

        if (hideItems)
        {
            object->SetTag(object->IsVisible() ? 0 : WasHiddenTag);
            object->SetVisible(false);
            object->SetAlpha(0);
        }
        object->SetUsedInGameplay(false);
        if (TaskSystem* tasks = level.GetTaskSystem(); tasks && level.GetHero())
            tasks->AbortWorkTasksFor(level.GetHero(), object.Get());
    }

    void ShowItem(const Level& level, const SmartPtr<Object>& item, std::size_t index)
    {
        if (!item)
            return;

        ++brokenCount;
        item->SetFrame(0);
        if (const std::shared_ptr<Event> event = level.GetEvent())
            event->GetLuaField("completed") = false;
        item->GetLuaField("onEventHide") =
            BindWeakly(this, &BreakingAppliancesChallenge::Repair, index, WeakPtr<Object>(item));
        ShowEventItem(level, item->GetName(), false);
    }

    void Repair(std::size_t index, const WeakPtr<Object>& itemLink)
    {
        const SmartPtr<MorLevel> level = GetCurrentMorLevel();
        if (!level)
            return;

        if (const SmartPtr<Object> item = itemLink.Lock())
        {
            item->SetClickable(false);
            item->doHighlight = false;
        }
        for (const utf8string& name : appliances[index].objectNames)
            PutBackInUse(level->GetObject(name));

        if (brokenCount >= goal)
            Complete();
        else if (!level->IsShiftClosed())
            appliances[index].msToBreak = DrawBreakTime();
    }

    static void PutBackInUse(const SmartPtr<Object>& object)
    {
        if (!object)
            return;
        object->SetUsedInGameplay(true);
        object->SetVisible(object->GetTag() != WasHiddenTag);
        object->SetAlpha(1);
    }

    std::vector<Appliance> appliances;
    int brokenCount = 0;
    bool hideItems = false;
};

} // namespace

void RegisterEventChallenges(ObjectFactory& factory)
{
    factory.Register<EventChallenge>("EventChallenge");
    factory.Register<BreakingTablesChallenge>("BreakingTablesChallenge");
    factory.Register<BreakingAppliancesChallenge>("BreakingAppliancesChallenge");
}
