#include "source/game/objects/FollowCharacter.h"

#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WalkToTask.h"

namespace
{

/// Spots that are this far from the followed object are never chosen.
constexpr float MaxSpotDistance = 10000;

} // namespace

FollowCharacter::FollowCharacter()
{
    SetLuaClass("FollowCharacter");
}

FollowCharacter::FollowCharacter(const FollowCharacter& other)
    : StationaryCharacter(other), followObject(other.followObject)
{
    SetLuaClass("FollowCharacter");
}

void FollowCharacter::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<FollowCharacter, StationaryCharacter>(state, "FollowCharacter")
        .Property("followObject", &FollowCharacter::followObject);
}

QV::SmartPtr<MorCharacter> FollowCharacter::Clone() const
{
    return QV::MakeSmart<FollowCharacter>(*this);
}

Object* FollowCharacter::ResolveFollowObject() const
{
    const Level* level = GetCurrentLevel();
    return level ? level->CallHook("resolveActor", followObject).ToObject<Object>() : nullptr;
}

QV::PointF FollowCharacter::GetWaitPosition() const
{
    const Object* followed = ResolveFollowObject();
    QV::PointF best = GetLocation();
    if (!followed)
        return best;

    const QV::PointF target = followed->GetLocation();
    float bestDistance = MaxSpotDistance;
    for (const QV::LuaVar& entry : GetLuaTable().GetField("waitPositions").Items())
    {
        const QV::PointF spot = QV::ToPoint(entry);
        if (const float distance = QV::Distance(target, spot); distance < bestDistance)
        {
            bestDistance = distance;
            best = spot;
        }
    }
    return best;
}

void FollowCharacter::ReturnToWaitPosition()
{
    const QV::SmartPtr<FollowCharacter> self(this);
    StationaryCharacter::ReturnToWaitPosition();
    ResetStationaryTimer();
}

bool FollowCharacter::CheckNewTask(Task* task)
{
    const QV::SmartPtr<FollowCharacter> self(this);
    if (TaskSystem* tasks = GetTaskSystem(); tasks && dynamic_cast<WalkToTask*>(task) && IsOnDuty())
        tasks->CancelTasksFor(this, false);
    return Actor::CheckNewTask(task);
}
