// Challenges about mice, dirty tables and the entertainer.

#include "engine/core/Rand.h"
#include "engine/script/LuaState.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/objects/StationaryCharacter.h"

#include <set>

using namespace QV;

namespace
{

/// Takes over the level's objects of the script class "Mouse", and shows them at times spread over the shift.
class CatchMiceChallenge : public Challenge
{
    static constexpr int MaxDraws = 999;

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("remove", removeFound);
        if (const Level* level = GetCurrentLevel())
        {
            const int showMs = entry.Get("show", 0);
            Schedule(entry.Get("appear", 1), level->levelDuration - showMs, entry.Get("deviation", 0));
            TakeOverMice(*level, showMs);
        }
    }

    void Update(int) override
    {
        std::erase_if(mice, [](const auto& mouse) { return mouse.IsExpired(); });
        for (std::size_t index = nextAppearance; index < appearanceTimes.size() && IsDue(index); ++index)
        {
            if (const SmartPtr<Object> mouse = ChooseMouse())
            {
                nextAppearance = index + 1;
                lastShown = mouse;
                mouse->CallHook("doShow");
            }
        }
    }

    bool OnMouseFound(Object* mouse) override
    {
        if (removeFound)
            std::erase(mice, mouse);
        AddProgress();
        return true;
    }

    void Schedule(int count, int latestMs, int deviationMs)
    {
        const std::int64_t span = latestMs - deviationMs;
        for (int index = 0; index < count; ++index)
            appearanceTimes.push_back(index * span / std::max(count - 1, 1) + GetRandom().NextInt(deviationMs));
    }

    void TakeOverMice(const Level& level, int showMs)
    {
        for (const SmartPtr<Object>& mouse : level.CollectInGameLayer<Object>(false))
        {
            if (!mouse->GetLuaField("className").Equals("Mouse"))
                continue;
            mouse->GetLuaField("scoreWhenFound") = 0;
            mouse->GetLuaField("pickNewShowDelay") = [] {};
            mouse->GetLuaField("onTick") = LuaVar();
            if (showMs != 0)
                mouse->GetLuaField("mouseShowTime") = showMs;
            mice.emplace_back(mouse);
        }
    }

    bool IsDue(std::size_t index) const { return static_cast<float>(appearanceTimes[index]) <= GetShiftTime(); }

    /// A hidden one, and if possible not the same as last time.
    SmartPtr<Object> ChooseMouse() const
    {
        SmartPtr<Object> chosen;
        for (int draw = 0; draw < MaxDraws && !mice.empty() && (!chosen || lastShown == chosen); ++draw)
        {
            const SmartPtr<Object> mouse = mice[GetRandom().NextInt(static_cast<int>(mice.size()))].Lock();
            if (mouse && !mouse->IsVisible() && !mouse->GetLuaField("showing").ToBool())
                chosen = mouse;
        }
        return chosen;
    }

    std::vector<std::int64_t> appearanceTimes;
    std::size_t nextAppearance = 0;
    std::vector<WeakPtr<Object>> mice;
    WeakPtr<Object> lastShown;
    bool removeFound = false;
};

/// A mouse must be caught the first time that it shows.
class FirstMouseFoundChallenge : public Challenge
{
public:
    FirstMouseFoundChallenge() : Challenge({.avoidance = true, .showsProgress = false}) {}

    bool OnMouseFound(Object* mouse) override
    {
        if (mouse && mouse->GetLuaField("showTimes").ToInt() <= 1)
            Complete();
        return false;
    }

    void OnMouseHidden() override { Fail(); }
};

/// The goal is the seconds that a table may stay dirty; the bar shows what is left for the dirtiest.
class KeepTablesCleanChallenge : public Challenge
{
public:
    KeepTablesCleanChallenge()
        : Challenge({.avoidance = true,
                     .showsEventProgress = false,
                     .atShiftEnd = ShiftEnd::Won,
                     .alertFraction = LowBarFraction})
    {
    }

private:
    static constexpr int WarningMs = 6000;

    void Update(int ms) override
    {
        const int limitMs = Truncate(static_cast<double>(goal) * MsPerSecond);
        int leastMsLeft = limitMs;
        for (const SmartPtr<Table>& table : CollectLevelTables(false))
        {
            const bool dirty = table->GetPlateState() == PlateState::Dirty;
            const int dirtyMs = dirty ? table->GetLuaField("cleanTimer").ToInt() + ms : 0;
            table->GetLuaField("cleanTimer") = dirtyMs;
            if (dirty)
            {
                Judge(*table, limitMs - dirtyMs);
                leastMsLeft = std::min(leastMsLeft, limitMs - dirtyMs);
            }
        }
        SetProgress(std::max(leastMsLeft, 0) / MsPerSecond);
    }

    void Judge(const Table& table, int msLeft)
    {
        SpriteExt* overhead = table.GetOverhead();
        if (msLeft <= 0 && !IsWon())
        {
            ShowTextAt(&table, GetEntryText("fail"));
            Fail();
        }
        else if (overhead && msLeft < WarningMs && overhead->GetLuaField("blinking").IsNil())
        {
            overhead->GetLuaField("blinking") = true;
            overhead->StartBlinkCount(Animation::Endless);
        }
    }
};

/// Counts rows of "tablesToCleanForABonus" cleanings that begin soon after the row's first.
class CleanXTablesInARowChallenge : public Challenge
{
    struct Row
    {
        int count = 0;
        int elapsedMs = 0;
        bool startedByCleaner = false;
        bool startedByHero = false;
    };

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        GetLuaTable().Read("tablesToCleanForABonus", rowLength);
    }

    void OnWorkTaskStarted(WorkTask* task) override
    {
        const SmartPtr<Character> worker = task->GetActorAs<Character>();
        const bool byHero = worker == GetCurrentLevelHero();
        if (!worker || (!byHero && worker != MorLevel::GetCurrentCleaner()))
            return;

        const auto* table = dynamic_cast<const Table*>(task->GetWorkObject());
        if (table && table->GetPlateState() == PlateState::Dirty)
            CountCleaning(table->CalcCleanDuration(*worker), byHero);
        else if (byHero && !row.startedByCleaner)
            row.count = 0;
    }

    void CountCleaning(int durationMs, bool byHero)
    {
        const LuaVar values = GetLuaGlobal("levelDesc").GetField("values");
        bonusMs = values.GetField(byHero ? "cleanBonusHeroTime" : "cleanBonusCleanerTime").ToInt();
        cleaningMs = durationMs;
        (byHero ? row.startedByHero : row.startedByCleaner) = true;

        if (row.elapsedMs < cleaningMs + bonusMs)
            ++row.count;
        else if (!byHero)
            row.count = 0;
    }

    void Update(int ms) override
    {
        if (row.startedByCleaner || row.startedByHero)
            row.elapsedMs += ms;
        if (row.elapsedMs > (rowLength - 1) * bonusMs + cleaningMs)
            row = {};
    }

    void OnTableCleaned(Task*) override
    {
        if (row.count == rowLength)
            AddProgress();
    }

    Row row;
    int rowLength = 0;
    /// Those of the latest cleaning.
    int bonusMs = 7000;
    int cleaningMs = 2000;
};

class EntertainTotalChallenge : public Challenge
{
    void OnEntertained(CustomerGroup* group, bool) override
    {
        if (group)
            ++visits;
        RefreshProgress();
    }

    void UpdateProgress() override { progress = visits; }

    int visits = 0;
};

/// The entertainer's first visit to each group at a table earns "score".
class EntertainerFrenzyChallenge : public Challenge
{
public:
    EntertainerFrenzyChallenge() : Challenge(EarnStars) {}

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("score", bonus);
    }

    void OnEntertained(CustomerGroup* group, bool) override
    {
        const Table* table = group->GetTable();
        MorLevel* level = GetCurrentMorLevel();
        if (!table || !level || !rewardedTables.insert(table->GetName()).second)
            return;

        const SpriteExt* entertainer = level->GetEntertainer();
        const PointF position = (entertainer ? entertainer : table)->GetFloaterPosition();
        const LuaVar floater = NewLuaTable();
        floater["id"] = "generic";
        floater["bonusScore"] = bonus;
        floater["x"] = position.x;
        floater["y"] = position.y;
        level->CreateFloater(floater);
    }

    void OnGroupLeaving(CustomerGroup* group, int) override
    {
        if (const Table* table = group->GetTable())
            rewardedTables.erase(table->GetName());
    }

    int bonus = 0;
    std::set<utf8string> rewardedTables;
};

} // namespace

void RegisterHousekeepingChallenges(ObjectFactory& factory)
{
    factory.Register<CatchMiceChallenge>("CatchMiceChallenge");
    factory.Register<FirstMouseFoundChallenge>("FirstMouseFoundChallenge");
    factory.Register<KeepTablesCleanChallenge>("KeepTablesCleanChallenge");
    factory.Register<CleanXTablesInARowChallenge>("CleanXTablesInARowChallenge");
    factory.Register<EntertainTotalChallenge>("EntertainTotalChallenge");
    factory.Register<EntertainerFrenzyChallenge>("EntertainerFrenzyChallenge");
}
