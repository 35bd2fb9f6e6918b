#include "engine/script/LuaState.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/script/LuaChunk.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaTraceback.h"
#include "engine/script/iScriptSource.h"

#include <algorithm>
#include <new>

// The interpreter and its scripts. The globals are in LuaStateGlobals.cpp, saved data in LuaStateData.cpp.

namespace QV
{

namespace
{

constexpr LuaChunk::Options kFileOptions{.allowBytecode = true};
constexpr const char* kUnscrambledSuffix = " (Decrypted)";

int GetField(lua_State* thread)
{
    lua_gettable(thread, 1);
    return 1;
}

int SetField(lua_State* thread)
{
    lua_settable(thread, 1);
    return 0;
}

int Equal(lua_State* thread)
{
    lua_pushboolean(thread, lua_equal(thread, 1, 2));
    return 1;
}

/// A native step, given as a light userdata.
struct NativeWork
{
    void (*work)(void*);
    void* context;
};

int RunNative(lua_State* thread)
{
    const auto* native = static_cast<const NativeWork*>(lua_touserdata(thread, 1));
    lua_settop(thread, 0);
    native->work(native->context);
    return 0;
}

int Collect(lua_State* thread)
{
    lua_gc(thread, LUA_GCCOLLECT, 0);
    return 0;
}

int PanicHandler(lua_State* thread)
{
    QV_LOG_CRITICAL("LuaState panic: %s", std::string(TextAt(thread, -1)).c_str());
    WriteTraceback(thread, "\r\n");
    return 0;
}

} // namespace

LuaState::LuaState() : interpreter(luaL_newstate())
{
    if (!interpreter)
        throw std::bad_alloc();
    lua_atpanic(interpreter, PanicHandler);
    luaL_openlibs(interpreter);
    CreateHelpers();
    DefineGlobals();
}

LuaState::~LuaState()
{
    // Closures may hold the last reference to a native object, whose destructor still needs a working state.
    CollectGarbage();
    lua_close(interpreter);
    interpreter = nullptr;
}

LuaState* LuaState::GetCurrent()
{
    return GetServices().luaState;
}

void LuaState::CreateHelpers()
{
    const auto makeFunction = [this](lua_CFunction function) {
        const LuaStackGuard guard(interpreter);
        lua_pushcfunction(interpreter, function);
        return LuaVar::FromStack(this, interpreter, -1);
    };
    // Making the others already needs these two.
    helpers.errorHandler = makeFunction(LuaErrorHandler);
    helpers.runNative = makeFunction(RunNative);
    helpers = {.errorHandler = helpers.errorHandler,
               .runNative = helpers.runNative,
               .getField = makeFunction(GetField),
               .setField = makeFunction(SetField),
               .equal = makeFunction(Equal),
               .collect = makeFunction(Collect),
               .cppKey = LuaVar(this, "__cpp"),
               .memberHoldersKey = LuaVar(this, "__memberHolders"),
               .wrapperMetatable = LuaVar(this)};
}

LuaVar LuaState::GetKey(LuaText name)
{
    // Names made at run time, such as "player" .. n, take no more room than this.
    constexpr std::size_t maxKeys = 4096;
    if (const auto known = keys.find(name); known != keys.end())
        return known->second;
    LuaVar key = LuaVar::MakeString(this, name);
    if (keys.size() < maxKeys)
        keys.emplace(name, key);
    return key;
}

LuaVar LuaState::TakeNewTable()
{
    constexpr std::size_t stock = 64;
    lua_Debug running{};
    if (lua_getstack(interpreter, 0, &running))
    {
        const LuaStackGuard guard(interpreter);
        lua_newtable(interpreter);
        return LuaVar::FromStack(this, interpreter, -1);
    }
    if (newTables.empty())
    {
        RunCollecting([&] {
            while (newTables.size() < stock)
            {
                lua_newtable(interpreter);
                newTables.push_back(LuaVar::FromStack(this, interpreter, -1));
                lua_pop(interpreter, 1);
            }
        });
    }
    LuaVar table = std::move(newTables.back());
    newTables.pop_back();
    return table;
}

void LuaState::RunCollecting(void (*work)(void*), void* context)
{
    lua_Debug running{};
    if (lua_getstack(interpreter, 0, &running))
    {
        work(context);
        return;
    }

    NativeWork native{work, context};
    for (;;)
    {
        // Each failure uses up the finalizer that failed, so this ends.
        const LuaStackGuard guard(interpreter);
        helpers.errorHandler.Push(interpreter);
        helpers.runNative.Push(interpreter);
        lua_pushlightuserdata(interpreter, &native);
        const int status = lua_pcall(interpreter, 1, 0, guard.GetHeight() + 1);
        if (status == 0)
            return;
        if (status == LUA_ERRMEM)
            throw std::bad_alloc();
        ReportError(TextAt(interpreter, -1));
    }
}

void LuaState::Register(LuaText text, bool isFile, float priority)
{
    const auto hasText = [text](const Script& script) { return script.text == text; };
    if (priority == kNoReload || std::ranges::any_of(scripts, hasText))
        return;
    scripts.insert(std::ranges::upper_bound(scripts, priority, {}, &Script::priority),
                   {std::string(text), isFile, priority});
}

std::optional<std::string> LuaState::ReadScript(LuaText name)
{
    return scriptSource ? scriptSource->ReadScript(std::string(name)) : ReadPlainFile(name);
}

LuaVar LuaState::RunChunk(const LuaChunk& chunk)
{
    if (!chunk.function)
    {
        ReportError(chunk.error);
        return LuaVar(this);
    }

    const LuaStackGuard guard(interpreter);
    helpers.errorHandler.Push(interpreter);
    chunk.function.Push(interpreter);
    if (lua_pcall(interpreter, 0, 1, guard.GetHeight() + 1) == 0)
        return LuaVar::FromStack(this, interpreter, -1);
    ReportError(TextAt(interpreter, -1));
    return LuaVar(this);
}

LuaVar LuaState::RunFile(LuaText name, float priority)
{
    Register(name, true, priority);
    filesRun.emplace(name);
    std::optional<std::string> code = ReadScript(name);
    return code ? RunChunk(LuaChunk::Compile(this, *code, std::string(name), kFileOptions)) : LuaVar(this);
}

LuaVar LuaState::RunString(LuaText code, float priority)
{
    std::string buffer(code);
    return RunString(buffer, priority);
}

LuaVar LuaState::RunString(std::string& code, float priority)
{
    Register(code, false, priority);
    return RunChunk(LuaChunk::Compile(this, code, "Run From String", {.unscrambledSuffix = kUnscrambledSuffix}));
}

void LuaState::ReloadScripts()
{
    filesRun.clear();
    for (const Script& script : std::vector(scripts))
    {
        if (!script.isFile)
            RunString(script.text);
        else if (!filesRun.contains(script.text))
            RunFile(script.text == "Application.lua" ? "script/" + script.text : script.text);
    }
}

bool LuaState::IsLoadableFile(LuaText name)
{
    if (scriptSource && scriptSource->IsPackedScript(std::string(name)))
        return true;
    std::optional<std::string> code = ReadScript(name);
    if (!code)
        return false;

    const LuaChunk chunk = LuaChunk::Compile(this, *code, std::string(name), kFileOptions);
    if (!chunk.function)
        ReportError(chunk.error);
    return chunk.function.IsFunction();
}

bool LuaState::IsValidBuffer(std::string& code, bool allowUnscramble)
{
    const LuaChunk::Options options{.allowUnscramble = allowUnscramble, .unscrambledSuffix = kUnscrambledSuffix};
    return LuaChunk::Compile(this, code, "Valid Buffer Check", options).function.IsFunction();
}

LuaVar LuaState::NewTable()
{
    return LuaVar::MakeTable(this);
}

LuaVar LuaState::GetGlobals()
{
    return LuaVar::FromStack(this, interpreter, LUA_GLOBALSINDEX);
}

LuaVar LuaState::GetEngineTable()
{
    return GetGlobals()["QV"].EnsureTable();
}

LuaVar LuaState::GetClass(LuaText name)
{
    return GetGlobals().GetField("getClass").Call(GetKey(name));
}

int LuaState::CollectGarbage()
{
    const int before = lua_gc(interpreter, LUA_GCCOUNT, 0);

    // A script's finalizer may fail. The collector is a native function made in advance: making one here could set
    // off a collection step outside any protected call.
    const LuaStackGuard guard(interpreter);
    helpers.errorHandler.Push(interpreter);
    helpers.collect.Push(interpreter);
    if (lua_pcall(interpreter, 0, 0, guard.GetHeight() + 1) != 0)
        ReportError(TextAt(interpreter, -1));
    // A full collection sets the collector going again.
    if (collectorStoppedByScript)
        lua_gc(interpreter, LUA_GCSTOP, 0);
    return before - lua_gc(interpreter, LUA_GCCOUNT, 0);
}

utf8string LuaState::Traceback(LuaText message)
{
    return WriteTraceback(interpreter, message);
}

utf8string LuaState::DumpStack()
{
    const int count = lua_gettop(interpreter);
    std::string text =
        count == 0 ? "No items on the stack. (# = 0)" : "Items on the stack: (# = " + std::to_string(count) + ")\n";
    for (int index = 1; index <= count; ++index)
    {
        const utf8string value = LuaVar::FromStack(this, interpreter, index).ToDebugString("\t");
        text += (index > 1 ? "\r\n\t" : "\t") + std::to_string(index) + ": " + value.str();
    }
    return text + Traceback().str();
}

void LuaState::ReportError(LuaText message)
{
    ++errorCount;
    lastError = ShortenChunkNames(message);
    if (GetGlobalLog())
        QV_LOG_ERROR("LuaState error:\r\n%s", lastError.c_str());
    else
        DebugOutput("LuaState error: " + lastError + "\n");
    // While a script's finalizer runs, the collector waits for twice the heap, and when the finalizer fails it is left
    // waiting: each failure would double the heap. An error does not tell whether a finalizer raised it, so every
    // reported one sets the collector going again; after any other error that only brings its next step forward.
    RestoreCollectorPace();
}

void LuaState::RestoreCollectorPace()
{
    lua_gc(interpreter, collectorStoppedByScript ? LUA_GCSTOP : LUA_GCRESTART, 0);
}

int LuaState::CollectGarbageForScript(lua_State* thread)
{
    auto* state = static_cast<LuaState*>(lua_touserdata(thread, lua_upvalueindex(1)));
    // The standard function's own arguments, checked here: called from native code it could not name the function
    // or the script's line in its message.
    static constexpr const char* options[] = {"stop", "restart",  "collect",    "count",
                                              "step", "setpause", "setstepmul", nullptr};
    const std::string_view option = options[luaL_checkoption(thread, 1, "collect", options)];
    luaL_optinteger(thread, 2, 0);
    // The interpreter sets the collector going again after a collection or a step, as after a restart.
    if (option == "stop")
        state->collectorStoppedByScript = true;
    else if (option == "restart" || option == "collect" || option == "step")
        state->collectorStoppedByScript = false;

    const int count = lua_gettop(thread);
    lua_pushvalue(thread, lua_upvalueindex(2));
    lua_insert(thread, 1);
    lua_call(thread, count, LUA_MULTRET);
    return lua_gettop(thread);
}

LuaVar GetLuaGlobal(LuaText name)
{
    return GetLuaGlobals().GetField(name);
}

LuaVar GetLuaGlobals()
{
    return LuaVar().GetGlobals();
}

LuaVar NewLuaTable()
{
    return LuaVar::MakeTable(nullptr);
}

} // namespace QV
