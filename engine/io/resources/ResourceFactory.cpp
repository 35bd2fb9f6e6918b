#include "engine/io/resources/ResourceFactory.h"

#include "engine/script/LuaClass.h"

namespace QV
{

void RegisterResourceLuaClass(LuaText luaClassName)
{
    constexpr const char* baseName = "ResourceObject";

    LuaState* state = LuaState::GetCurrent();
    if (!state)
    {
        return;
    }
    if (!LuaClassExists(state, baseName))
    {
        SetupLuaClass(state, baseName, "");
    }
    SetupLuaClass(state, luaClassName, baseName);
}

} // namespace QV
