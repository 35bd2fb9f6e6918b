#pragma once

#include "engine/ui/Sprite.h"
#include "source/cm/world/grid/GridNode.h"
#include "source/cm/world/grid/GridNodeLock.h"

#include <vector>

/// The walk grid: a level's floor cut into rectangular cells. It is as large as they are together and draws nothing.
class Grid : public QV::Sprite
{
public:
    Grid();
    Grid(const Grid&) = delete;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    /// Discards the cells with their flags and locks. With a dimension below 1 the grid stays empty.
    void Build(int columns, int rows, int newCellWidth, int newCellHeight);
    void Clear();
    /// Changes whenever the cells are discarded.
    unsigned GetSerial() const { return serial; }

    int GetGridWidth() const { return gridWidth; }
    int GetGridHeight() const { return gridHeight; }
    int GetCellWidth() const { return cellWidth; }
    int GetCellHeight() const { return cellHeight; }
    int GetCellCount() const { return gridWidth * gridHeight; }

    bool IsValid(int col, int row) const { return col >= 0 && col < gridWidth && row >= 0 && row < gridHeight; }
    /// These two give the nearest cell for a place outside, and null only when the grid is empty.
    GridNode* GetNode(int col, int row);
    GridNode* GetNodeAt(const QV::PointF& worldPoint);
    /// Unchecked.
    GridNode& GetNodeByIndex(int index) { return cells[index]; }
    /// The column and row of a point, which may lie outside; (-1, -1) when the grid is empty.
    QV::PointI GetCellAt(const QV::PointF& worldPoint) const;
    QV::PointF GetCellCenter(int col, int row) const;

    /// Adds to the cells' flags from a list of rows such as "1,0,1f": hexadecimal numbers, one character apart.
    void ReadFlags(const QV::LuaVar& rows);
    /// Appends a block lock for every cell that is flagged as blocked.
    void LockFlaggedCells(std::vector<GridNodeLock>& locks);

private:
    void ReadFlagRow(int row, std::string_view text);

    int gridWidth = 0;
    int gridHeight = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    QV::PointI offset;
    std::vector<GridNode> cells;
    unsigned serial = 0;
};
