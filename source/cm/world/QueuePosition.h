#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/WeakPtr.h"
#include "engine/script/LuaObject.h"
#include "source/cm/tasks/Target.h"

class Character;
class Queue;

/// One place to stand in a queue, held by at most one character. It is taken through Character::SetQueueLink.
class QueuePosition : public QV::BaseObject, public QV::LuaObject
{
public:
    explicit QueuePosition(const Target& target = {}, Queue* queue = nullptr);

    static void RegisterLuaClass(QV::LuaState* state);

    /// A point, or an object's work position.
    const Target& GetTarget() const { return target; }
    /// Null for a point.
    Object* GetTargetObject() const { return target.GetObject(); }

    /// Empty while the position is free, as it is once its occupant is destroyed.
    QV::SmartPtr<Character> GetOccupant() const { return occupant.Lock(); }
    bool IsFree() const { return occupant.IsExpired(); }
    /// The character gives up its link too.
    void ClearOccupant();
    /// How far the occupant still is from the spot: exactly 0 once it has arrived, and very far without one.
    float GetOccupantDistance() const;

    /// Null, and both indices -1, for a position that is in no queue's lines.
    Queue* GetQueue() const { return queue; }
    int GetLineIndex() const;
    int GetIndexInLine() const;

private:
    friend class Character;
    friend class Queue;

    void SetOccupant(Character* character);

    Target target;
    QV::WeakPtr<Character> occupant;
    /// Cleared by the queue when it lets go of the position.
    Queue* queue;
};
