#include "engine/ui/Layer.h"

#include "engine/script/LuaClass.h"

namespace QV
{

Layer::Layer()
{
    SetLuaClass("Layer");
}

void Layer::RegisterLuaClass(LuaState* state)
{
    LuaClass<Layer, Sprite>(state, "Layer");
}

} // namespace QV
