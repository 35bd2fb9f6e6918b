#include "engine/core/Rand.h"
#include "source/cm/tasks/Target.h"
#include "source/cm/world/Area.h"
#include "source/cm/world/grid/Grid.h"
#include "source/cm/world/grid/PathFinderAStar.h"
#include "tests/source/cm/support/LevelTest.h"

#include <set>

using namespace QV;

namespace
{

/// Searches a drawn grid from S to G, and gives the moves, or "none". The cells: # blocked, ~ no turning, h closed to
/// the hero, L block lock, P position lock.
std::string Route(const std::vector<std::string>& rows, std::uint32_t mask, PathFinderAStar& finder)
{
    const auto grid = MakeSmart<Grid>();
    grid->Build(std::ssize(rows.front()), std::ssize(rows), 10, 10);
    std::vector<GridNodeLock> locks;
    std::map<char, GridNode*> marked;
    for (int index = 0; index < grid->GetCellCount(); ++index)
    {
        GridNode& cell = grid->GetNodeByIndex(index);
        const char mark = rows[cell.GetRow()][cell.GetCol()];
        marked[mark] = &cell;
        cell.flags = mark == '#' ? 1 : mark == '~' ? 2 : mark == 'h' ? 8 : 0;
        if (mark == 'L' || mark == 'P')
        {
            const auto kind = mark == 'L' ? GridNodeLock::Kind::Block : GridNodeLock::Kind::Position;
            locks.emplace_back(grid.Get(), kind, cell.GetCol(), cell.GetRow());
        }
    }

    Path path;
    if (!finder.Search(*marked['S'], *marked['G'], path, mask))
        return "none";

    EXPECT_EQ(path.front(), marked['S']->GetCenter());
    std::string moves;
    for (std::size_t i = 1; i < path.size(); ++i)
    {
        const PointF step = path[i] - path[i - 1];
        moves += step.Length() != 10 ? '?' : step.x > 0 ? 'R' : step.x < 0 ? 'L' : step.y > 0 ? 'D' : 'U';
    }
    return moves;
}

TEST(PathSearchTest, FindsTheCheapestWayThatTheMaskAllows)
{
    const struct
    {
        std::vector<std::string> rows;
        std::uint32_t mask;
        int turnPenalty;
        const char* moves;
    } cases[] = {
        {{"S.G", "..."}, 1, 0, "RR"},
        {{"S#G", "..."}, 1, 10, "DRRU"},
        {{"S#G", "..."}, 0, 10, "RR"},
        {{"SLG", "..."}, 1, 10, "DRRU"},
        {{"SLG", "..."}, 8, 10, "RR"},
        {{"SPG", "..."}, 1, 10, "RR"},
        {{"ShG", "..."}, 9, 10, "DRRU"},
        {{"ShG", "..."}, 17, 10, "RR"},
        {{"S~G"}, 1, 10, "RR"},
        {{"S~", "#G"}, 1, 10, "none"},
        {{"S#G", ".#."}, 1, 10, "none"},
        // The stairs are shorter, but the way round has fewer turns.
        {{"S.##", "...#", ".#..", ".##G", "...."}, 1, 0, "DRRDRD|RDRDRD"},
        {{"S.##", "...#", ".#..", ".##G", "...."}, 1, 10, "DDDDRRRU"},
    };

    for (const auto& [rows, mask, turnPenalty, moves] : cases)
    {
        // The same finder serves again, whichever direction the draw makes it try first.
        PathFinderAStar finder(turnPenalty);
        for (int i = 0; i < 12; ++i)
            EXPECT_THAT(Route(rows, mask, finder), testing::MatchesRegex(moves)) << rows[0] << " mask " << mask;
    }
}

TEST(PathSearchTest, OneDrawDecidesBetweenEqualWays)
{
    PathFinderAStar finder(10);
    std::set<std::string> routes;
    CreateRandom(7);
    Rand twin(7);
    for (int i = 0; i < 20; ++i)
    {
        routes.insert(Route({"S..", "...", "..G"}, 1, finder));
        twin.Next(32);
    }
    EXPECT_THAT(routes, testing::ElementsAre("DDRR", "RRDD"));
    EXPECT_EQ(GetRandom().Next(32), twin.Next(32));
}

using PathTest = LevelTest;

TEST_F(PathTest, RunsFromTheExactStartToTheRoundedGoal)
{
    Level& level = LoadLevel();
    PathFinderAStar finder(10);
    Path path;
    const Target start(PointF(10.25f, 20));

    ASSERT_TRUE(finder.FindPath(&level, start, Target(PointF(130.5f, 31.5f)), path, 1));
    EXPECT_EQ(path, Path({{10.25f, 20}, {96, 32}, {130, 32}}));

    const GridNodeLock lock(GridNodeLock::Kind::Block, 2, 0);
    EXPECT_FALSE(finder.FindPath(&level, start, Target(PointF(130, 31)), path, 1));
    EXPECT_FALSE(finder.FindPath(&level, start, Target(PointF(60, 60)), path, 1)) << "the same cell";
    EXPECT_FALSE(finder.FindPath(&level, start, Target(), path, 1));
    EXPECT_FALSE(finder.FindPath(nullptr, start, Target(PointF(300, 31)), path, 1));
    EXPECT_TRUE(path.empty());
}

TEST_F(PathTest, SmoothingDropsSlantsAndRounds)
{
    Start();
    Run("pathSettings = {doRounding = false, roundingRadius = 20}");
    const Path corner = {{0, 0}, {100, 0}, {100, 100}};
    const Path jog = {{0, 0}, {100, 0}, {100, 8}, {200, 8}};
    const struct
    {
        const char* settings;
        Path path;
        Path smoothed;
    } cases[] = {
        {"nil", {{0, 0}, {0, 10}, {0, 20}, {10, 20}}, {{0, 0}, {0, 20}, {10, 20}}},
        {"nil", jog, {{0, 0}, {200, 8}}},
        {"{doSlanting = false}", jog, jog},
        {"{maxSlope = 0.01}", jog, jog},
        {"{maxAxisDelta = 7}", jog, jog},
        {"{maxPointDelta = 3}", jog, jog},
        {"{doRounding = true}", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
        {"{doRounding = true, anglePerArcPoint = 0}", corner, corner},
        {"{doRounding = true, roundingRadius = 25}",
         corner,
         {{0, 0}, {75, 0}, {84.57f, 1.90f}, {92.68f, 7.32f}, {98.10f, 15.43f}, {100, 25}, {100, 100}}},
        {"{doRounding = true, roundingRadius = 'wide', anglePerArcPoint = 2}",
         corner,
         {{0, 0}, {80, 0}, {100, 20}, {100, 100}}},
        // Slanted legs, on an arc that crosses the angle of a half turn
        {"{doRounding = true, roundingRadius = 500, anglePerArcPoint = 1}",
         {{60, 0}, {0, 60}, {60, 120}},
         {{60, 0}, {30, 30}, {17.57f, 60}, {30, 90}, {60, 120}}},
    };

    for (auto [settings, path, smoothed] : cases)
    {
        path.SmoothPath(Eval(settings));
        ASSERT_EQ(path.size(), smoothed.size()) << settings;
        for (std::size_t i = 0; i < path.size(); ++i)
            EXPECT_LT((path[i] - smoothed[i]).Length(), 0.02f) << settings << ", point " << i;
    }
}

using GridTest = LevelTest;

TEST_F(GridTest, MapsPointsToCellsAndReadsFlags)
{
    Grid& grid = *LoadLevel("grid = {class = 'Grid', gridWidth = 4, gridHeight = 3, cellWidth = 40, cellHeight = 30, "
                            "offset = {2, 1}, flags = {'1,,1f 2;7', true, 10, '1'}}")
                      .GetGrid();

    EXPECT_EQ(grid.GetNodeAt({-30, 10}), grid.GetNode(1, 1));
    EXPECT_EQ(grid.GetNodeAt({1e30f, -1e30f}), grid.GetNode(3, 0));
    EXPECT_EQ(grid.GetCellCenter(2, 1), PointF(20, 15));

    std::vector<int> flags;
    for (int index = 0; index < grid.GetCellCount(); ++index)
        flags.push_back(grid.GetNodeByIndex(index).flags);
    EXPECT_THAT(flags, testing::ElementsAre(1, 0, 31, 2, 0, 0, 0, 0, 16, 0, 0, 0));
    EXPECT_EQ(grid.GetNode(2, 0)->GetBlockLocks(), 1);

    const LuaVar cell = grid.GetNode(1, 2)->PushToLua(grid.GetLuaTable().GetState());
    EXPECT_EQ(Target(cell).GetPosition(), grid.GetCellCenter(1, 2));

    grid.Setup(Eval("{cellWidth = 0}"));
    EXPECT_EQ(grid.GetNodeAt({1, 1}), nullptr);
    EXPECT_EQ(grid.GetSize(), PointF());
}

TEST_F(GridTest, EveryLockHoldsOneCountOnItsOwnCell)
{
    Grid& grid = *LoadLevel().GetGrid();
    std::vector<GridNodeLock> locks;
    for (int i = 0; i < 20; ++i)
        locks.emplace_back(i < 3 ? GridNodeLock::Kind::Position : GridNodeLock::Kind::Block, 1, 1);
    locks.emplace_back(GridNodeLock::Kind::Block, -1, 1);
    locks.erase(locks.begin());
    EXPECT_EQ(grid.GetNode(1, 1)->GetPositionLocks(), 2);
    EXPECT_EQ(grid.GetNode(1, 1)->GetBlockLocks(), 17);
    EXPECT_EQ(grid.GetNode(0, 1)->GetBlockLocks(), 0);

    grid.Build(32, 24, 64, 64);
    locks.pop_back();
    locks.pop_back();
    EXPECT_EQ(grid.GetNode(1, 1)->GetBlockLocks(), 0);
    UnloadLevel();
}

TEST_F(GridTest, AreaListsItsPoints)
{
    Area& area = *LoadLevel("areas = {{class = 'Area', entranceList = {{x = 10, y = 20}, {7}}}}").GetFirstArea();
    const LuaVar& table = area.GetLuaTable();

    EXPECT_THAT(table.GetField("entrances").To<std::vector<PointF>>(),
                testing::ElementsAre(PointF(10, 20), PointF(7, 0)));
    EXPECT_EQ(ToPoint(table.GetField("exit"), {1, 1}), PointF());
}

} // namespace
