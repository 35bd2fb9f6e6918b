#pragma once

#include "source/game/objects/StationaryCharacter.h"

/// A helper who stays near another object: after every idle period it goes to whichever of its script's
/// "waitPositions" is nearest to that object.
class FollowCharacter : public StationaryCharacter
{
public:
    FollowCharacter();
    FollowCharacter(const FollowCharacter& other);

    static void RegisterLuaClass(QV::LuaState* state);
    QV::SmartPtr<MorCharacter> Clone() const override;

    /// Its own location when there is no such spot, or nothing to follow.
    QV::PointF GetWaitPosition() const override;
    void ReturnToWaitPosition() override;
    /// A new walk replaces all its tasks while it is on duty.
    bool CheckNewTask(Task* task) override;
    /// What the level's "resolveActor" makes of followObject; null when that is no object.
    Object* ResolveFollowObject() const;

    QV::utf8string followObject;
};
