#include "engine/core/Log.h"
#include "engine/core/Scrambler.h"
#include "engine/core/text/Format.h"
#include "engine/script/LuaChunk.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

// Saved data: Lua text that is written by a script, and read as coming from anybody.

namespace QV
{

namespace
{

/// What serializeTable is told of the layout it writes.
constexpr int kSerializerLayout = 3;

constexpr int kMaxDataInstructions = 20'000'000;
constexpr std::size_t kMaxDataBytes = std::size_t{256} << 20;
/// What could be saved again. Lua compiles table constructors only to about twice this depth.
constexpr int kMaxDataDepth = 100;
/// The most that saved data may hold, on disk and as it would be written again. Both the reader and the writer keep
/// to it, so that every file that is written can be read.
constexpr std::int64_t kMaxDataTextBytes = 16 << 20;

/// While one exists, running code is limited in instructions and memory, and cannot reach the string library through
/// a string's methods. The collector rests meanwhile: a script's finalizer that it ran here would spend the data's
/// budget, and its error would pass for the data's. The budget bounds what piles up.
class DataLimits
{
public:
    explicit DataLimits(LuaState* state) : state(state), thread(state->GetRawState()), guard(thread)
    {
        LuaVar::MakeString(state, "").Push(thread);
        if (!lua_getmetatable(thread, -1))
            lua_pushnil(thread);
        lua_pushnil(thread);
        lua_setmetatable(thread, guard.GetHeight() + 1);

        allocate = lua_getallocf(thread, &allocatorData);
        lua_setallocf(thread, AllocateWithinBudget, this);
        lua_sethook(thread, StopRunaway, LUA_MASKCOUNT, kMaxDataInstructions);
        lua_gc(thread, LUA_GCSTOP, 0);
    }

    ~DataLimits()
    {
        state->RestoreCollectorPace();
        lua_sethook(thread, nullptr, 0, 0);
        lua_setallocf(thread, allocate, allocatorData);
        lua_settop(thread, guard.GetHeight() + 2);
        lua_setmetatable(thread, -2);
    }

private:
    static void StopRunaway(lua_State* thread, lua_Debug*) { luaL_error(thread, "saved data runs for too long"); }

    static void* AllocateWithinBudget(void* data, void* block, std::size_t oldSize, std::size_t newSize)
    {
        auto& limits = *static_cast<DataLimits*>(data);
        const std::size_t growth = newSize > oldSize ? newSize - oldSize : 0;
        if (growth > limits.bytesLeft)
            return nullptr;
        limits.bytesLeft -= growth;
        return limits.allocate(limits.allocatorData, block, oldSize, newSize);
    }

    LuaState* state;
    lua_State* thread;
    LuaStackGuard guard;
    lua_Alloc allocate = nullptr;
    void* allocatorData = nullptr;
    std::size_t bytesLeft = kMaxDataBytes;
};

/// Gives the error's text when the chunk fails.
std::optional<std::string> RunConfined(const LuaVar& chunk, const LuaVar& environment)
{
    lua_State* thread = chunk.GetState()->GetRawState();
    const DataLimits limits(chunk.GetState());
    chunk.Push(thread);
    environment.Push(thread);
    lua_setfenv(thread, -2);
    if (lua_pcall(thread, 0, 0, 0) == 0)
        return std::nullopt;
    return std::string(TextAt(thread, -1));
}

/// Removes the functions, which would run later, as hooks and outside the limits. False when the data could not be
/// saved again: a table is written out wherever it occurs, so a few lines of code can describe gigabytes.
bool Sanitize(const LuaVar& value, int depth, std::int64_t& bytesLeft)
{
    constexpr std::int64_t shortestLine = sizeof "[1] = 1,";
    bytesLeft -= value.CountPairs() * (depth + shortestLine) + std::ssize(value.ToStringView());
    if (depth > kMaxDataDepth || bytesLeft < 0)
        return false;

    for (const auto& [key, item] : value)
    {
        if (key.IsFunction() || item.IsFunction())
            value.RawSetValue(key, {});
        else if (!Sanitize(key, depth + 1, bytesLeft) || !Sanitize(item, depth + 1, bytesLeft))
            return false;
    }
    return true;
}

/// The value that the text assigns to `name`, or nil and why.
struct DataValue
{
    LuaVar value;
    std::optional<std::string> error;
};

DataValue EvaluateData(LuaState* state, std::string text, const std::string& source, LuaText name)
{
    const auto fail = [&](std::string reason) { return DataValue{LuaVar(state), std::move(reason)}; };
    if (std::ssize(text) > kMaxDataTextBytes)
        return fail(Format("it holds %zu bytes, more than the %jd that saved data may hold", text.size(),
                           static_cast<std::intmax_t>(kMaxDataTextBytes))
                        .str());

    LuaVar value = state->NewTable();
    value["QV"].AssignNewTable();

    const LuaChunk chunk = LuaChunk::Compile(state, text, "=" + source, {});
    if (const auto failure = chunk.function ? RunConfined(chunk.function, value) : chunk.error)
        return fail(*failure);

    for (const utf8string& key : utf8string(name).Split("."))
        value = value.RawGet(key);
    if (value.IsFunction())
        return fail("it is code");

    std::int64_t bytesLeft = kMaxDataTextBytes;
    return Sanitize(value, 0, bytesLeft) ? DataValue{value, {}} : fail("it is too large or nested too deeply");
}

LuaVar LoadLogged(LuaState* state, std::string text, const std::string& source, LuaText name)
{
    const DataValue data = EvaluateData(state, std::move(text), source, name);
    if (data.error)
        QV_LOG_ERROR("Couldn't read the saved data in '%s': %s", source.c_str(), data.error->c_str());
    return data.value;
}

/// Scrambles the file if asked to, and has it on the disk before returning.
bool FinishFile(const std::string& path, bool scramble)
{
    std::optional<std::string> bytes = ReadPlainFile(path, kMaxDataTextBytes);
    std::FILE* file = bytes ? std::fopen(path.c_str(), "r+b") : nullptr;
    if (!file)
        return false;

    bool written = true;
    if (scramble)
    {
        ScrambleBuffer(bytes->data(), 0, static_cast<std::int64_t>(bytes->size()));
        written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    written = written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

/// A rename only outlasts a power cut once its folder is on the disk too. Not every file system offers that.
void SyncFolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path() / ".";
    if (const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY); descriptor >= 0)
    {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

LuaVar LuaState::LoadData(LuaText text, LuaText name)
{
    return LoadLogged(this, std::string(text), std::string(name), name);
}

LuaVar LuaState::LoadDataFile(LuaText path, LuaText name)
{
    std::optional<std::string> text = ReadPlainFile(path, kMaxDataTextBytes);
    return text ? LoadLogged(this, std::move(*text), std::string(path), name) : LuaVar(this);
}

LuaVar LuaState::SerializeTable(const LuaVar& table, LuaText name, LuaText path, bool scramble)
{
    const std::string target(path);
    const std::string temporary = target + ".tmp";
    const auto fail = [&](const utf8string& reason) {
        QV_LOG_ERROR("Couldn't save '%s': %s", target.c_str(), reason.c_str());
        std::remove(temporary.c_str());
        return LuaVar(this);
    };

    const LuaVar results = GetGlobals()["serializeTable"](name, table, temporary, kSerializerLayout);
    const LuaVar text = results.GetAt(1);
    const LuaVar failure = results.GetAt(2);
    if (!text.IsString() || failure)
        return fail(failure.IsString() ? failure.ToString() : "serializeTable failed");
    // The next start reads the file under the limits of LoadDataFile. What it would refuse is not written.
    if (const auto unreadable = EvaluateData(this, std::string(text.ToStringView()), target, name).error)
        return fail("it could not be read again: " + *unreadable);
    if (!FinishFile(temporary, scramble) || std::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(std::strerror(errno));
    SyncFolderOf(target);
    return text;
}

} // namespace QV
