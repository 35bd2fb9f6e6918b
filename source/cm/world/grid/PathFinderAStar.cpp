#include "source/cm/world/grid/PathFinderAStar.h"

#include "engine/core/Rand.h"
#include "source/cm/world/grid/Grid.h"

#include <algorithm>

using namespace QV;

namespace
{

/// Up, down, left, right.
constexpr PointI Directions[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr int DirectionCount = std::size(Directions);

/// The modulus of the draw that picks the direction tried first.
constexpr int DrawRange = 9999;

} // namespace

PathFinderAStar::PathFinderAStar(int turnPenalty) : turnPenalty(std::max(turnPenalty, 0)) {}

bool PathFinderAStar::Search(const GridNode& start, const GridNode& goal, Path& path, std::uint32_t blockingMask)
{
    if (&start == &goal || !goal.IsPassable(blockingMask))
        return false;

    Grid& grid = start.GetGrid();
    states.resize(std::max<std::size_t>(states.size(), grid.GetCellCount()));
    heap.assign(1, NoParent);
    ++search;

    const int firstDirection = GetRandom().NextInt(DrawRange);
    Reach(start, NoParent, 0, goal);
    while (heap.size() > 1)
    {
        const GridNode& cell = grid.GetNodeByIndex(PopOpen());
        if (&cell == &goal)
        {
            BuildPath(goal, path);
            return true;
        }
        Expand(cell, goal, blockingMask, firstDirection);
    }
    return false;
}

std::uint32_t PathFinderAStar::Heuristic(const GridNode& from, const GridNode& to) const
{
    const std::uint32_t dx = std::abs(from.GetCol() - to.GetCol());
    const std::uint32_t dy = std::abs(from.GetRow() - to.GetRow());
    return dx + dy + (dx != 0 && dy != 0 ? turnPenalty : 0);
}

void PathFinderAStar::Expand(const GridNode& cell, const GridNode& goal, std::uint32_t blockingMask, int firstDirection)
{
    const int index = cell.GetIndex();
    CellState& state = states[index];
    state.closed = true;

    // Every move out of the start counts as a turn, and is allowed whatever the ground.
    const bool isStart = state.parent == NoParent;
    const int previousStep = isStart ? 0 : index - state.parent;
    const bool mayTurn = isStart || !cell.HasFlag(GridNode::SlowVertical);

    for (int i = 0; i < DirectionCount; ++i)
    {
        const PointI direction = Directions[(firstDirection + i) % DirectionCount];
        const GridNode* neighbour = cell.GetNeighbour(direction.x, direction.y);
        if (!neighbour || !neighbour->IsPassable(blockingMask))
            continue;

        const bool turns = neighbour->GetIndex() - index != previousStep;
        if (!turns || mayTurn)
            Reach(*neighbour, index, state.g + 1 + (turns ? turnPenalty : 0), goal);
    }
}

void PathFinderAStar::Reach(const GridNode& cell, int parent, std::uint32_t cost, const GridNode& goal)
{
    CellState& state = states[cell.GetIndex()];
    if (state.search != search)
    {
        const std::uint32_t estimate = Heuristic(cell, goal);
        state = {.g = cost, .h = estimate, .f = cost + estimate, .parent = parent, .search = search};
        PushOpen(cell.GetIndex());
    }
    else if (!state.closed && cost <= state.g)
    {
        // On a tie the later parent wins.
        state.g = cost;
        state.f = cost + state.h;
        state.parent = parent;
        MoveUp(state.heapPosition);
    }
}

void PathFinderAStar::BuildPath(const GridNode& goal, Path& path) const
{
    path.clear();
    for (int index = goal.GetIndex(); index != NoParent; index = states[index].parent)
        path.push_back(goal.GetGrid().GetNodeByIndex(index).GetCenter());
    std::ranges::reverse(path);
}

void PathFinderAStar::PushOpen(int cell)
{
    states[cell].heapPosition = heap.size();
    heap.push_back(cell);
    MoveUp(heap.size() - 1);
}

int PathFinderAStar::PopOpen()
{
    const int cheapest = heap[1];
    SwapInHeap(1, heap.size() - 1);
    heap.pop_back();

    // On ties the moved entry sinks, to the right rather than to the left.
    for (std::size_t position = 1; 2 * position < heap.size();)
    {
        std::size_t child = 2 * position;
        if (child + 1 < heap.size() && KeyAt(child + 1) <= KeyAt(child))
            ++child;
        if (KeyAt(position) < KeyAt(child))
            break;
        SwapInHeap(position, child);
        position = child;
    }
    return cheapest;
}

void PathFinderAStar::MoveUp(std::size_t position)
{
    for (; position > 1 && KeyAt(position) <= KeyAt(position / 2); position /= 2)
        SwapInHeap(position, position / 2);
}

void PathFinderAStar::SwapInHeap(std::size_t a, std::size_t b)
{
    std::swap(heap[a], heap[b]);
    states[heap[a]].heapPosition = a;
    states[heap[b]].heapPosition = b;
}
