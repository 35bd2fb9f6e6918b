#include "engine/io/players/AbstractEpisodesConfig.h"

#include "engine/script/LuaClass.h"

namespace QV
{

void AbstractEpisodesConfig::RegisterLuaClass(LuaState* state)
{
    LuaClass<AbstractEpisodesConfig, LuaObject>(state, "AbstractEpisodesConfig");
}

} // namespace QV
