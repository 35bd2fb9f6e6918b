#include "source/game/furniture/QueueFront.h"

#include "source/cm/world/Character.h"
#include "source/cm/world/Queue.h"

std::optional<int> FindLineLedBy(const Character& character)
{
    const std::shared_ptr<QueuePosition> position = character.GetQueueLink();
    if (!position || position->GetIndexInLine() != 0)
        return std::nullopt;
    return position->GetLineIndex();
}

void LeaveFrontOfLine(Character& character)
{
    if (FindLineLedBy(character))
        LeaveQueue(character);
}

void LeaveQueue(Character& character)
{
    // A copy of a character names the same position, but does not hold it.
    const std::shared_ptr<QueuePosition> position = character.GetQueueLink();
    if (!position || position->GetOccupant() != &character)
        return;

    character.ResetQueueLink(false);
    if (Queue* queue = position->GetQueue())
        queue->Rearrange();
}
