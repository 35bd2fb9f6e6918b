#include "source/cm/world/QueuePosition.h"

#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/Queue.h"

QueuePosition::QueuePosition(const Target& target, Queue* queue) : target(target), queue(queue)
{
    SetLuaClass("QueuePosition");
}

void QueuePosition::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<QueuePosition, QV::LuaObject>(state, "QueuePosition");
}

void QueuePosition::SetOccupant(Character* character)
{
    occupant = character;
}

void QueuePosition::ClearOccupant()
{
    const QV::SmartPtr<Character> character = std::exchange(occupant, nullptr).Lock();
    if (character && character->GetQueueLink().get() == this)
        character->ResetQueueLink(false);
}

float QueuePosition::GetOccupantDistance() const
{
    constexpr float NobodyNear = 999999;
    const Character* character = occupant.Get();
    return character ? QV::Distance(character->GetLocation(), target.GetPosition()) : NobodyNear;
}

int QueuePosition::GetLineIndex() const
{
    return queue ? queue->GetLineIndex(this) : Queue::NotFound;
}

int QueuePosition::GetIndexInLine() const
{
    return queue ? queue->GetIndexInLine(this) : Queue::NotFound;
}
