#include "source/cm/world/grid/Grid.h"
#include "source/cm/world/grid/PathFinderAStar.h"

#include <benchmark/benchmark.h>

// One search from corner to corner with a new finder, as a walk makes it, through walls that force it to visit nearly
// every cell.

namespace
{

constexpr int Columns = 64;
constexpr int Rows = 48;
constexpr int CellSize = 32;
constexpr int WallSpacing = 8;
constexpr int TurnPenalty = 10;

void PathSearch64x48(benchmark::State& state)
{
    const auto grid = QV::MakeSmart<Grid>();
    grid->Build(Columns, Rows, CellSize, CellSize);
    for (int col = WallSpacing; col < Columns; col += WallSpacing)
    {
        const int gap = col / WallSpacing % 2 == 0 ? 0 : Rows - 1;
        for (int row = 0; row < Rows; ++row)
            grid->GetNode(col, row)->flags = row == gap ? 0u : GridNode::Blocked;
    }

    for (auto _ : state)
    {
        Path path;
        PathFinderAStar finder(TurnPenalty);
        if (!finder.Search(*grid->GetNode(0, 0), *grid->GetNode(Columns - 1, 0), path, GridNode::Blocked))
            state.SkipWithError("No way was found");
        benchmark::DoNotOptimize(path.data());
    }
}

BENCHMARK(PathSearch64x48)->Unit(benchmark::kMicrosecond);

} // namespace
