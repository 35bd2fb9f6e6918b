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
    if (!FindLineLedBy(character))
        return;

    Queue* queue = character.GetQueueLink()->GetQueue();
    character.ResetQueueLink(false);
    queue->Rearrange();
}
