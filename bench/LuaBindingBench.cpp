#include "bench/Ratio.h"
#include "engine/core/Services.h"
#include "engine/script/LuaStack.h"
#include "engine/script/ObjectFactory.h"
#include "tests/engine/script/support/Gadgets.h"

#include <benchmark/benchmark.h>

// A script sets a number that a class two bases up has bound, against the least that a hand-written binding must do.

namespace
{

using namespace QV;
using namespace QV::Gadgets;

constexpr int kCallsPerIteration = 1000;

int HandWrittenSetX(lua_State* thread)
{
    lua_getfield(thread, 1, "__cpp");
    if (auto* gadget = dynamic_cast<Gadget*>(static_cast<Interface*>(lua_touserdata(thread, -1))))
        gadget->SetX(static_cast<float>(lua_tonumber(thread, 2)));
    return 0;
}

int BytesInUse(lua_State* thread)
{
    return lua_gc(thread, LUA_GCCOUNT, 0) * 1024 + lua_gc(thread, LUA_GCCOUNTB, 0);
}

void Measure(benchmark::State& run, const std::string& object, const std::string& statement)
{
    LuaState lua;
    GetServices().luaState = &lua;
    lua.RunFile(MORSELLA_SOURCE_DIR "/data/engine/core.lua");
    ObjectFactory factory(&lua);
    factory.Register<DeskLamp>("DeskLamp");

    const SmartPtr<Gadget> lamp = factory.CreateObject<Gadget>("DeskLamp");
    lua.GetGlobals()["bound"] = lamp;
    lua_register(lua.GetRawState(), "handWrittenSetX", HandWrittenSetX);
    lua.RunString("handWritten = {__cpp = bound.__cpp, setX = handWrittenSetX}");
    const LuaVar loop =
        lua.RunString("local obj = " + object + " return function(n) for i = 1, n do " + statement + " end end");

    lua_gc(lua.GetRawState(), LUA_GCSTOP, 0);
    loop(1);
    const int bytesBefore = BytesInUse(lua.GetRawState());
    for (auto _ : run)
        loop(kCallsPerIteration);

    if (lamp->x != kCallsPerIteration)
        run.SkipWithError("the value did not arrive");
    if (BytesInUse(lua.GetRawState()) != bytesBefore)
        run.SkipWithError("the calls allocate");
    GetServices().luaState = nullptr;
}

void LuaHandWrittenCall(benchmark::State& run)
{
    Measure(run, "handWritten", "obj:setX(i)");
}

void LuaBoundCall(benchmark::State& run)
{
    Measure(run, "bound", "obj:setX(i)");
}

void LuaBoundProperty(benchmark::State& run)
{
    Measure(run, "bound", "obj.x = i");
}

BENCHMARK(LuaHandWrittenCall);
BENCHMARK(LuaBoundCall);
BENCHMARK(LuaBoundProperty);

const Ratio luaCall("lua_call", "LuaBoundCall", "LuaHandWrittenCall");
const Ratio luaProperty("lua_property", "LuaBoundProperty", "LuaHandWrittenCall");

} // namespace
