#pragma once

#include "source/cm/world/grid/Path.h"

#include <cstdint>

class GridNode;
class Level;
class Target;

/// Finds ways over the walk grid. `blockingMask` names the cells to avoid: see GridNode::Flag.
class PathFinder
{
public:
    virtual ~PathFinder() = default;

    /// Fills the path with the exact start, the centres of the cells between, and the goal rounded to whole numbers.
    /// False, with the path empty, when there is no way, and also when both targets lie in one cell.
    bool FindPath(const Level* level, const Target& start, const Target& goal, Path& path, std::uint32_t blockingMask);

    /// The centres of the cells from the start to the goal, which belong to one grid.
    virtual bool Search(const GridNode& start, const GridNode& goal, Path& path, std::uint32_t blockingMask) = 0;
};
