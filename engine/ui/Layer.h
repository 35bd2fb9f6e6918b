#pragma once

#include "engine/ui/Sprite.h"

namespace QV
{

/// A sprite that serves to group its children. It differs from a sprite only in its class name.
class Layer : public Sprite
{
public:
    Layer();

    static void RegisterLuaClass(LuaState* state);
};

} // namespace QV
