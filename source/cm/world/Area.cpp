#include "source/cm/world/Area.h"

#include "engine/script/LuaClass.h"

using namespace QV;

namespace
{

void AppendPoints(std::vector<PointF>& points, const LuaVar& list)
{
    for (const auto& [key, point] : list)
        points.push_back(ToPoint(point));
}

} // namespace

Area::Area()
{
    SetLuaClass("Area");
}

void Area::RegisterLuaClass(LuaState* state)
{
    LuaClass<Area, Sprite>(state, "Area")
        .Getter("entrance", &Area::GetFirstEntrance)
        .Getter("exit", &Area::GetFirstExit)
        .Getter("entrances", &Area::GetEntrances)
        .Getter("exits", &Area::GetExits);
}

void Area::Setup(const LuaVar& description)
{
    Sprite::Setup(description);
    AppendPoints(entrances, description.GetField("entranceList"));
    AppendPoints(exits, description.GetField("exitList"));
}
