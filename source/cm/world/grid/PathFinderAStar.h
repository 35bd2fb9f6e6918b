#pragma once

#include "source/cm/world/grid/PathFinder.h"

/// A* over the four neighbours of each cell, with a cost for every turn.
///
/// A cell has one state whatever the direction it is reached from, so the way is not always the cheapest. Each search
/// draws one random number, which decides between equal ways. Level layouts are tuned to both.
class PathFinderAStar : public PathFinder
{
public:
    /// A step costs 1. A negative penalty counts as 0.
    explicit PathFinderAStar(int turnPenalty);

    bool Search(const GridNode& start, const GridNode& goal, Path& path, std::uint32_t blockingMask) override;

private:
    static constexpr int NoParent = -1;

    struct CellState
    {
        /// From the start, the estimate of the rest, and their sum.
        std::uint32_t g = 0;
        std::uint32_t h = 0;
        std::uint32_t f = 0;
        int parent = NoParent;
        std::size_t heapPosition = 0;
        /// The search that reached the cell last: the rest is stale in any other, so nothing needs clearing.
        std::uint64_t search = 0;
        bool closed = false;
    };

    std::uint32_t Heuristic(const GridNode& from, const GridNode& to) const;
    void Expand(const GridNode& cell, const GridNode& goal, std::uint32_t blockingMask, int firstDirection);
    void Reach(const GridNode& cell, int parent, std::uint32_t cost, const GridNode& goal);
    void BuildPath(const GridNode& goal, Path& path) const;

    void PushOpen(int cell);
    int PopOpen();
    void MoveUp(std::size_t position);
    void SwapInHeap(std::size_t a, std::size_t b);
    std::uint32_t KeyAt(std::size_t position) const { return states[heap[position]].f; }

    std::uint32_t turnPenalty;
    std::uint64_t search = 0;
    std::vector<CellState> states;
    /// The open cells, a binary heap from position 1. The standard heap would break ties differently.
    std::vector<int> heap;
};
