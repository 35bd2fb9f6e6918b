#include "source/cm/world/grid/Grid.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"

#include <algorithm>
#include <charconv>

using namespace QV;

namespace
{

/// Far beyond any level; it only stops a mistyped size from taking all memory.
constexpr std::int64_t MaxCellCount = 1 << 22;

constexpr int Hexadecimal = 16;

} // namespace

Grid::Grid()
{
    SetLuaClass("Grid");
}

void Grid::RegisterLuaClass(LuaState* state)
{
    LuaClass<Grid, Sprite>(state, "Grid")
        .Getter("count", &Grid::GetCellCount)
        .Getter("gridWidth", &Grid::GetGridWidth)
        .Getter("gridHeight", &Grid::GetGridHeight)
        .Getter("cellWidth", &Grid::GetCellWidth)
        .Getter("cellHeight", &Grid::GetCellHeight)
        .Method("isValid", &Grid::IsValid)
        .Method("getNode", &Grid::GetNode);
    GridNode::RegisterLuaClass(state);
}

void Grid::Setup(const LuaVar& description)
{
    Sprite::Setup(description);
    FromLua(offset, description.GetField("offset"));
    Build(description.Get("gridWidth", gridWidth), description.Get("gridHeight", gridHeight),
          description.Get("cellWidth", cellWidth), description.Get("cellHeight", cellHeight));
}

void Grid::Build(int columns, int rows, int newCellWidth, int newCellHeight)
{
    Clear();
    if (std::min({columns, rows, newCellWidth, newCellHeight}) < 1)
        return;
    if (std::int64_t{columns} * rows > MaxCellCount)
    {
        QV_LOG_ERROR("A grid of %d x %d cells is too large", columns, rows);
        return;
    }

    gridWidth = columns;
    gridHeight = rows;
    cellWidth = newCellWidth;
    cellHeight = newCellHeight;
    cells.reserve(GetCellCount());
    for (int row = 0; row < rows; ++row)
    {
        for (int col = 0; col < columns; ++col)
            cells.emplace_back(*this, col, row);
    }
    SetSize(static_cast<float>(cellWidth) * columns, static_cast<float>(cellHeight) * rows);
}

void Grid::Clear()
{
    gridWidth = gridHeight = cellWidth = cellHeight = 0;
    cells.clear();
    ++serial;
    SetSize(0, 0);
}

GridNode* Grid::GetNode(int col, int row)
{
    if (cells.empty())
        return nullptr;
    return &cells[std::clamp(row, 0, gridHeight - 1) * gridWidth + std::clamp(col, 0, gridWidth - 1)];
}

GridNode* Grid::GetNodeAt(const PointF& worldPoint)
{
    const PointI cell = GetCellAt(worldPoint);
    return GetNode(cell.x, cell.y);
}

PointI Grid::GetCellAt(const PointF& worldPoint) const
{
    if (cells.empty())
        return {-1, -1};
    return {Truncate(worldPoint.x / cellWidth + offset.x), Truncate(worldPoint.y / cellHeight + offset.y)};
}

PointF Grid::GetCellCenter(int col, int row) const
{
    return {(static_cast<float>(col) - offset.x + 0.5f) * cellWidth,
            (static_cast<float>(row) - offset.y + 0.5f) * cellHeight};
}

void Grid::ReadFlags(const LuaVar& rows)
{
    int row = 0;
    for (const auto& [key, text] : rows)
    {
        if (row >= gridHeight)
            return;
        if (text.IsString() || text.IsNumber())
            ReadFlagRow(row, text.ToString());
        ++row;
    }
}

void Grid::ReadFlagRow(int row, std::string_view text)
{
    for (int col = 0; col < gridWidth && !text.empty(); ++col)
    {
        std::uint32_t flags = 0;
        const char* separator = std::from_chars(text.data(), text.data() + text.size(), flags, Hexadecimal).ptr;
        GetNode(col, row)->flags |= flags;
        text.remove_prefix(std::min<std::size_t>(separator - text.data() + 1, text.size()));
    }
}

void Grid::LockFlaggedCells(std::vector<GridNodeLock>& locks)
{
    for (const GridNode& cell : cells)
    {
        if (cell.HasFlag(GridNode::Blocked))
            locks.emplace_back(this, GridNodeLock::Kind::Block, cell.GetCol(), cell.GetRow());
    }
}
