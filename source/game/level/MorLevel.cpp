#include "source/game/level/MorLevel.h"

#include "engine/core/Rand.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaState.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Area.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/furniture/Table.h"
#include "source/game/hints/Hints.h"
#include "source/game/hints/MenuChooser.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/orders/Order.h"
#include "source/game/tray/BonusManager.h"
#include "source/game/tray/Tray.h"
#include "source/game/tray/TrayQueue.h"

using namespace QV;

namespace
{

bool IsAmong(LevelPhase phase, std::initializer_list<LevelPhase> phases)
{
    return std::ranges::find(phases, phase) != phases.end();
}

bool IsBusy(const Customer& customer)
{
    if (const CustomerGroup* group = customer.GetGroup())
        return group->GetState() != CustomerGroupState::Leaving;
    const std::shared_ptr<Order> order = customer.GetOrder<Order>();
    return order && order->HasNextStep();
}

bool HasQueueFor(const Tray& tray, const Object* character)
{
    return tray.FindTrayQueue(character) != nullptr;
}

} // namespace

MorLevel::MorLevel()
{
    display.scoreBarTip = MakeSmart<GameNode>();
    SetLuaClass("MorLevel");
    bonusManager = std::make_shared<BonusManager>();
    menuChooser = std::make_shared<MenuChooser>(*this);
}

MorLevel::~MorLevel() = default;

MorLevel* GetCurrentMorLevel()
{
    return dynamic_cast<MorLevel*>(GetCurrentLevel());
}

bool MorLevel::IsShiftInProgress() const
{
    return phase >= LevelPhase::PreShift && phase <= LevelPhase::ChallengeLost;
}

bool MorLevel::IsOutsideStartSequence() const
{
    using enum LevelPhase;
    return !IsAmong(phase, {None, PreShift, ShiftStarting});
}

bool MorLevel::HasShiftFinished() const
{
    return phase >= LevelPhase::FinishStart && phase != LevelPhase::ChallengeLost;
}

bool MorLevel::IsGameplayRunning() const
{
    using enum LevelPhase;
    return !IsInStory() &&
           (isShiftClosed || IsAmong(phase, {Running, EndDelay, FinishStart, FinishWait, PendingFinish}));
}

bool MorLevel::IsNotPaused() const
{
    if (IsInStory() || !(inputAlwaysEnabled || (GetHero() && IsGameplayRunning())))
        return false;

    // A hint pauses the level, but may ask for a click into it.
    bool hintIsOpen = false;
    if (const Scene* scene = GetCurrentScene())
    {
        for (const SmartPtr<Dialog>& dialog : scene->GetDialogs())
        {
            if (dialog->GetName() == "DIALOG_HINT")
                hintIsOpen = true;
            else if (dialog->GetName() != ShiftClosedDialogName)
                return false;
        }
    }
    return hintIsOpen || !IsSuspended();
}

bool MorLevel::IsTutorialActive() const
{
    return GetLuaField("tutorialActive").Equals(true);
}

float MorLevel::GetTickSpeedFactor() const
{
    return IsOutsideStartSequence() ? GetSpeedFactor() : 0;
}

Hints* MorLevel::GetHints() const
{
    return dynamic_cast<Hints*>(GetHintsNode());
}

Tray* MorLevel::FindTrayFor(const Object* object, bool fallback) const
{
    Tray* candidate = nullptr;
    for (const SmartPtr<Tray>& tray : trays)
    {
        if (HasQueueFor(*tray, object))
            return tray.Get();
        if (tray->isMainTray || (!candidate && (HasQueueFor(*tray, nullptr) || HasQueueFor(*tray, GetHero()))))
            candidate = tray.Get();
    }
    return fallback ? candidate : nullptr;
}

Tray* MorLevel::AddTray(bool shown, int slotCount)
{
    const auto tray = MakeSmart<Tray>();
    tray->SetShown(shown);
    tray->SetMaxSize(slotCount);
    trays.push_back(tray);
    if (LevelLayer* layer = GetGuiLayer())
        layer->AddChild(tray.Get());
    return tray.Get();
}

void MorLevel::SetCleaner(StationaryCharacter* character)
{
    cleaner = character;
    GetLuaGlobals()["cleaner"] = character;
}

void MorLevel::SetEntertainer(StationaryCharacter* character)
{
    entertainer = character;
    GetLuaGlobals()["entertainer"] = character;
}

Character* MorLevel::GetCleaner() const
{
    const SmartPtr<StationaryCharacter> helper = cleaner.Lock();
    if (helper && helper->GetLuaField("blockWork").Equals(true))
        return nullptr;
    return helper && helper->CallHook("isWorkActive") ? helper.Get() : GetHero();
}

Character* MorLevel::GetCurrentCleaner()
{
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->GetCleaner() : nullptr;
}

StationaryCharacter* GetCurrentEntertainer()
{
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->GetEntertainer() : nullptr;
}

std::vector<SmartPtr<CustomerGroup>> MorLevel::GetCustomerGroups() const
{
    std::vector<SmartPtr<CustomerGroup>> groups;
    for (const SmartPtr<Customer>& customer : CollectInGameLayer<Customer>(false))
    {
        if (CustomerGroup* group = customer->GetGroup(); group && customer == group->GetMain())
            groups.emplace_back(group);
    }
    return groups;
}

Customer* MorLevel::FindBusyCustomer(bool recursive) const
{
    return FindDescendant<Customer>(GetGameLayer(), IsBusy, recursive);
}

bool MorLevel::GetAllTablesEmpty(const utf8string& place) const
{
    const auto isTaken = [&place](const Table& table) {
        return (place.empty() || table.place == place) && table.IsUsedInGameplay() && table.IsOccupied();
    };
    return !FindDescendant<Table>(GetGameLayer(), isTaken, false);
}

int MorLevel::GetMaxGroupSizeForHandler(const utf8string& handlerName) const
{
    const auto* handler = FindInGameLayer<CustomerGroupHandler>(handlerName, false);
    return handler ? handler->GetMaxGroupSize() : 0;
}

int MorLevel::ChooseExitIndex() const
{
    // The generator's low bits are its weakest.
    constexpr int Spread = 10000;
    const Area* area = GetFirstArea();
    const int exitCount = area ? static_cast<int>(area->GetExits().size()) : 0;
    return GetRandom().NextInt(exitCount * Spread) / Spread;
}
