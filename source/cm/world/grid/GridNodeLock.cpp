#include "source/cm/world/grid/GridNodeLock.h"

#include "source/cm/level/CurrentLevel.h"
#include "source/cm/world/grid/Grid.h"

GridNodeLock::GridNodeLock(Kind kind, int col, int row) : GridNodeLock(GetCurrentLevelGrid(), kind, col, row) {}

GridNodeLock::GridNodeLock(Grid* grid, Kind kind, int col, int row)
    : grid(grid), gridSerial(grid ? grid->GetSerial() : 0), kind(kind), col(col), row(row)
{
    Count(1);
}

GridNodeLock::GridNodeLock(const GridNodeLock& other)
    : grid(other.grid), gridSerial(other.gridSerial), kind(other.kind), col(other.col), row(other.row)
{
    Count(1);
}

GridNodeLock& GridNodeLock::operator=(const GridNodeLock& other)
{
    other.Count(1);
    Count(-1);
    grid = other.grid;
    gridSerial = other.gridSerial;
    kind = other.kind;
    col = other.col;
    row = other.row;
    return *this;
}

GridNodeLock::~GridNodeLock()
{
    Count(-1);
}

void GridNodeLock::Count(int change) const
{
    Grid* locked = grid.Get();
    if (!locked || locked->GetSerial() != gridSerial || !locked->IsValid(col, row))
        return;

    GridNode& cell = *locked->GetNode(col, row);
    (kind == Kind::Block ? cell.blockLocks : cell.positionLocks) += change;
}
