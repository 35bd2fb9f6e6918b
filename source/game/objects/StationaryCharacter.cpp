#include "source/game/objects/StationaryCharacter.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/game/hints/HintHelpers.h"

#include <algorithm>

namespace
{

bool Contains(const std::vector<QV::utf8string>& places, const QV::utf8string& place)
{
    return std::ranges::find(places, place) != places.end();
}

} // namespace

StationaryCharacter::StationaryCharacter()
{
    SetLuaClass("StationaryCharacter");
}

StationaryCharacter::StationaryCharacter(const StationaryCharacter& other)
    : MorCharacter(other), stationaryActive(other.stationaryActive), helperType(other.helperType),
      waitPosition(other.waitPosition), startPosition(other.startPosition), stationaryTimer(other.stationaryTimer),
      servedPlaces(other.servedPlaces), disallowedPlaces(other.disallowedPlaces)
{
    SetLuaClass("StationaryCharacter");
}

void StationaryCharacter::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<StationaryCharacter, MorCharacter>(state, "StationaryCharacter")
        .Property("waitPosition", &StationaryCharacter::GetWaitPosition, &StationaryCharacter::SetWaitPosition)
        .Property("stationaryActive", &StationaryCharacter::stationaryActive)
        .Property("helperType", &StationaryCharacter::helperType)
        .Method("resetStationaryTimer", &StationaryCharacter::ResetStationaryTimer)
        .Method("doEntertainerTutorialTip", &StationaryCharacter::DoEntertainerTutorialTip)
        .Method("disallowWorkAtPlaceClasses", &StationaryCharacter::DisallowWorkAtPlaceClasses);
}

void StationaryCharacter::Setup(const QV::LuaVar& description)
{
    MorCharacter::Setup(description);
    startPosition = GetLogicalPosition();
    description.Read("placeClasses", servedPlaces);
}

QV::SmartPtr<MorCharacter> StationaryCharacter::Clone() const
{
    return QV::MakeSmart<StationaryCharacter>(*this);
}

void StationaryCharacter::Tick(int ms)
{
    const QV::SmartPtr<StationaryCharacter> self(this);
    MorCharacter::Tick(ms);
    UpdateStationaryTimer(ms);
}

void StationaryCharacter::UpdateStationaryTimer(int ms)
{
    // Work is still pending while it walks there, and a long way must not send it home.
    if (HasWorkTask() || GetPendingWorkTaskCount() > 0)
    {
        ResetStationaryTimer();
        return;
    }

    const Level* level = GetCurrentLevel();
    if (IsOnDuty() && level && level->IsShiftInProgress() && stationaryTimer.Update(ms))
        ReturnToWaitPosition();
}

bool StationaryCharacter::IsOnDuty() const
{
    const Level* level = GetCurrentLevel();
    return stationaryActive && !(level && level->IsInStory());
}

bool StationaryCharacter::CheckNewTask(Task* task)
{
    const QV::SmartPtr<StationaryCharacter> self(this);
    if (TaskSystem* tasks = GetTaskSystem(); tasks && dynamic_cast<WalkToTask*>(task) && IsOnDuty())
        tasks->CancelTasksFor(this, true);
    return Actor::CheckNewTask(task);
}

void StationaryCharacter::ReturnToWaitPosition()
{
    stationaryTimer.active = false;
    CallHook("backToWaitPosition");
}

void StationaryCharacter::ResetStationaryTimer()
{
    stationaryTimer.active = true;
    stationaryTimer.Reset();
}

void StationaryCharacter::DoEntertainerTutorialTip()
{
    ShowTipOnce("EntertainerTutorial", this, HintDialogDescription::Pointer::Auto);
}

bool StationaryCharacter::ServesPlace(const QV::utf8string& place) const
{
    return (servedPlaces.empty() || Contains(servedPlaces, place)) && !Contains(disallowedPlaces, place);
}

void StationaryCharacter::DisallowWorkAtPlaceClasses(const std::vector<QV::utf8string>& places)
{
    disallowedPlaces.insert(disallowedPlaces.end(), places.begin(), places.end());
}
