#pragma once

#include "engine/core/Interface.h"
#include "engine/core/geometry/Point.h"

#include <cstdint>

class Grid;

namespace QV
{
class LuaState;
class LuaVar;
} // namespace QV

/// One cell of the walk grid. It lives until its grid is built anew or destroyed: keep its column and row, not its
/// address.
class GridNode : public QV::Interface
{
public:
    /// The kinds of ground. A search avoids the cells that share a bit with its mask.
    enum Flag : std::uint32_t
    {
        /// In a mask it also avoids the cells that hold a block lock.
        Blocked = 1,
        /// Half speed, facing up or down only; a path never turns here.
        SlowVertical = 2,
        /// Half speed, facing left or right only.
        SlowHorizontal = 4,
        ClosedToHero = 8,
        ClosedToCustomers = 16,
        /// Closed to the level object named "veska".
        ClosedToVeska = 32,
    };

    GridNode(Grid& grid, int col, int row) : grid(&grid), col(col), row(row) {}

    static void RegisterLuaClass(QV::LuaState* state);
    /// A new table of the script class "GridNode" that stands for this cell.
    QV::LuaVar PushToLua(QV::LuaState* state) const;

    Grid& GetGrid() const { return *grid; }
    int GetCol() const { return col; }
    int GetRow() const { return row; }
    /// Row-major.
    int GetIndex() const;
    QV::PointF GetCenter() const;
    /// Null outside the grid.
    GridNode* GetNeighbour(int dx, int dy) const;

    bool HasFlag(std::uint32_t bits) const { return (flags & bits) != 0; }
    bool IsSlow() const { return HasFlag(SlowVertical | SlowHorizontal); }
    /// Position locks never block.
    bool IsPassable(std::uint32_t mask) const { return !HasFlag(mask) && !((mask & Blocked) && blockLocks > 0); }
    int GetBlockLocks() const { return blockLocks; }
    int GetPositionLocks() const { return positionLocks; }

    std::uint32_t flags = 0;

private:
    friend class GridNodeLock;

    Grid* grid;
    int col;
    int row;
    int blockLocks = 0;
    int positionLocks = 0;
};
