#pragma once

#include "engine/scene/GameNode.h"

namespace QV
{

/// The root of the application's scene tree. Scripts know it as the global `gameTree`.
class GameTree : public GameNode
{
public:
    explicit GameTree(LuaState* state);

    /// The frame's tick: the whole tree, unless the root is suspended.
    void Update(int ms);
};

} // namespace QV
