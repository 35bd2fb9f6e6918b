#include "source/cm/world/grid/PathFinder.h"

#include "source/cm/level/Level.h"
#include "source/cm/tasks/Target.h"

bool PathFinder::FindPath(const Level* level, const Target& start, const Target& goal, Path& path,
                          std::uint32_t blockingMask)
{
    path.clear();
    if (!level || !level->GetGrid())
        return false;

    const GridNode* startCell = start.GetGridNode();
    const GridNode* goalCell = goal.GetGridNode();
    if (!startCell || !goalCell || !Search(*startCell, *goalCell, path, blockingMask))
        return false;

    path.front() = start.GetPosition();
    path.back() = goal.GetRoundedPosition();
    return true;
}
