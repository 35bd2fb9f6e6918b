#pragma once

#include "source/cm/level/Level.h"
#include "source/cm/world/grid/GridNodeLock.h"

/// A level without a shift that builds itself from its description, in the order that the game's level does: from the
/// keys "grid", "objects", "areas", "eventDesc" and "triggers". The character named "hero" becomes the hero.
class FixtureLevel : public Level
{
public:
    void Setup(const QV::LuaVar& description) override;

private:
    void BuildGrid(const QV::LuaVar& description);
    void BuildView();
    void BuildTriggers(const QV::LuaVar& triggers);

    std::vector<GridNodeLock> walls;
};
