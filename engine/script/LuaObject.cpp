#include "engine/script/LuaObject.h"

#include "engine/script/LuaClass.h"
#include "engine/script/LuaStack.h"

namespace QV
{

namespace
{

constexpr const char* kDeleted = "<deleted>";
constexpr int kMaxSetupDepth = 16;

} // namespace

LuaObject::~LuaObject()
{
    if (!luaTable.IsTable())
        return;
    // The marker is a kept string: outside a script call a new one would cost a protected call.
    if (luaTable.RawGet("__cpp"))
        luaTable.RawSet("__cpp", LuaVar::MakeKey(luaTable.GetState(), kDeleted));
    luaTable.SetMetatable({});
    luaTable.RawSet("__deleted", true);
}

void LuaObject::RegisterLuaClass(LuaState* state)
{
    LuaClass<LuaObject>(state, "LuaObject").Method("setup", &LuaObject::Setup);
}

utf8string LuaObject::ToString(const LuaVar& value)
{
    return (value.IsTable() ? value.RawGet("__cpp") : value).AsString();
}

void LuaObject::CreateLuaTable()
{
    LuaState* state = LuaState::GetCurrent();
    if (!state)
        return;
    luaTable = state->NewTable();

    // Of the object's Interface bases it is always this one that scripts hold.
    lua_State* thread = state->GetRawState();
    const LuaStackGuard guard(thread);
    lua_pushlightuserdata(thread, Publish());
    luaTable.RawSet("__cpp", LuaVar::FromStack(state, thread, -1));
}

void LuaObject::SetLuaClass(LuaText className)
{
    if (!luaTable.IsTable())
        CreateLuaTable();
    if (luaTable.IsTable())
        luaTable.SetMetatable(luaTable.GetState()->GetClass(className));
}

void LuaObject::Layout()
{
    if (const LuaVar layout = luaTable.GetField("layout"))
        layout(luaTable);
}

void LuaObject::Setup(const LuaVar& description)
{
    ApplyNestedSetup(description);

    // A setter may destroy this object.
    const LuaVar table = luaTable;
    table.CallMethod("copySetupTable", description);
    if (const LuaVar init = description.GetField("init"); init.IsCallable())
        table.SetField("init", init);
}

void LuaObject::ApplyNestedSetup(const LuaVar& description)
{
    const LuaVar nested = description.GetField("setup");
    if (!nested.IsTable())
        return;
    if (setupDepth >= kMaxSetupDepth)
    {
        nested.GetState()->ReportError("\"setup\" tables are nested too deeply; does one contain itself?");
        return;
    }
    ++setupDepth;
    Setup(nested);
    --setupDepth;
}

} // namespace QV
