#pragma once

#include "engine/ui/Sprite.h"

#include <vector>

/// A region of a level with the points at which characters enter and leave it.
class Area : public QV::Sprite
{
public:
    Area();

    static void RegisterLuaClass(QV::LuaState* state);
    /// Adds the points of "entranceList" and "exitList" to those that it has.
    void Setup(const QV::LuaVar& description) override;

    const std::vector<QV::PointF>& GetEntrances() const { return entrances; }
    const std::vector<QV::PointF>& GetExits() const { return exits; }
    /// (0, 0) when there is none.
    QV::PointF GetFirstEntrance() const { return entrances.empty() ? QV::PointF() : entrances.front(); }
    QV::PointF GetFirstExit() const { return exits.empty() ? QV::PointF() : exits.front(); }

private:
    std::vector<QV::PointF> entrances;
    std::vector<QV::PointF> exits;
};
