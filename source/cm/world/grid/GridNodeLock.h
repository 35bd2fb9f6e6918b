#pragma once

#include "engine/core/WeakPtr.h"

class Grid;

/// One count on a cell's locks, for as long as this value lives; every copy holds a count of its own. A lock outside
/// the grid or without one locks nothing, and a lock that outlives its cell releases nothing.
class GridNodeLock
{
public:
    enum class Kind
    {
        /// Something stands in the way.
        Block,
        /// Someone stands or is going to work there. Paths ignore it.
        Position,
    };

    /// On the current level's grid.
    GridNodeLock(Kind kind, int col, int row);
    GridNodeLock(Grid* grid, Kind kind, int col, int row);
    GridNodeLock(const GridNodeLock& other);
    GridNodeLock& operator=(const GridNodeLock& other);
    ~GridNodeLock();

    int GetCol() const { return col; }
    int GetRow() const { return row; }

private:
    void Count(int change) const;

    QV::WeakPtr<Grid> grid;
    unsigned gridSerial;
    Kind kind;
    int col;
    int row;
};
