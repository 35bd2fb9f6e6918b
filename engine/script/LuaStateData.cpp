#include "engine/core/Log.h"
#include "engine/core/Scrambler.h"
#include "engine/core/TemporaryFile.h"
#include "engine/core/text/Format.h"
#include "engine/platform/Clock.h"
#include "engine/script/LuaChunk.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

// Saved data: Lua text that is written by a script, and read as coming from anybody.

namespace QV
{

namespace
{

/// What serializeTable is told of the layout it writes.
constexpr int kSerializerLayout = 3;

constexpr int kMaxDataInstructions = 20'000'000;
/// How often running code looks at the clock while a saved-data read waits for it. A single instruction of saved data
/// can compare two strings of 100 MiB, which takes most of a second when they are made of zero bytes. The serializer
/// runs many more instructions, none of them as slow.
constexpr int kDataInstructionsPerCheck = 1;
constexpr int kSerializerInstructionsPerCheck = 100;
constexpr std::size_t kMaxDataBytes = std::size_t{256} << 20;
/// What could be saved again. Lua compiles table constructors only to about twice this depth.
constexpr int kMaxDataDepth = 100;
/// Both the reader and the writer keep to it, so that every file that is written can be read.
constexpr std::int64_t kMaxDataTextBytes = LuaState::kMaxSavedDataBytes;
constexpr std::string_view kUnreadable = "it could not be read again: ";

/// While one exists, running code stops once the saved-data read in progress is late. Saved data itself is also
/// limited in instructions and memory, and cannot reach the string library through a string's methods. The collector
/// rests meanwhile: a script's finalizer that it ran here would spend the data's budget, and its error would pass for
/// the data's. The budget bounds what piles up.
class RunLimits
{
public:
    enum class Code
    {
        SavedData,
        /// The game's own, such as the script serializer, which is only held to the read's deadline.
        Serializer,
    };

    RunLimits(LuaState* state, Code code)
        : state(state), thread(state->GetRawState()), height(lua_gettop(thread)), isSavedData(code == Code::SavedData)
    {
        if (isSavedData)
        {
            // The string and its metatable stay on the stack until the end.
            LuaVar::MakeString(state, "").Push(thread);
            if (!lua_getmetatable(thread, -1))
                lua_pushnil(thread);
            lua_pushnil(thread);
            lua_setmetatable(thread, height + 1);
        }
        // The hook finds the limits through the allocator's data. The serializer's memory is not limited.
        allocate = lua_getallocf(thread, &allocatorData);
        lua_setallocf(thread, AllocateWithinBudget, this);
        lua_sethook(thread, Check, LUA_MASKCOUNT, instructionsPerCheck);
        if (isSavedData)
            lua_gc(thread, LUA_GCSTOP, 0);
    }

    ~RunLimits()
    {
        if (isSavedData)
            state->RestoreCollectorPace();
        lua_sethook(thread, hook, hookMask, hookCount);
        lua_setallocf(thread, allocate, allocatorData);
        if (isSavedData)
        {
            lua_settop(thread, height + 2);
            lua_setmetatable(thread, -2);
            lua_settop(thread, height);
        }
    }

    RunLimits(const RunLimits&) = delete;
    RunLimits& operator=(const RunLimits&) = delete;

    /// Once the data has run: native code works on it next, outside any protected call, where a block that the budget
    /// refused would end the process. What it takes is bounded by what the data holds.
    void LiftMemoryBudget() { bytesLeft = SIZE_MAX; }

private:
    static void Check(lua_State* thread, lua_Debug*)
    {
        void* data = nullptr;
        lua_getallocf(thread, &data);
        auto& limits = *static_cast<RunLimits*>(data);
        if (limits.isSavedData && (limits.instructionsLeft -= limits.instructionsPerCheck) < 0)
            luaL_error(thread, "saved data runs for too long");
        if (limits.state->IsSavedDataReadLate())
            luaL_error(thread, "%s", LuaState::kReadTooSlow);
    }

    static void* AllocateWithinBudget(void* data, void* block, std::size_t oldSize, std::size_t newSize)
    {
        auto& limits = *static_cast<RunLimits*>(data);
        const std::size_t growth = newSize > oldSize ? newSize - oldSize : 0;
        if (growth > limits.bytesLeft)
            return nullptr;
        limits.bytesLeft -= growth;
        return limits.allocate(limits.allocatorData, block, oldSize, newSize);
    }

    LuaState* state;
    lua_State* thread;
    int height;
    bool isSavedData;
    int instructionsPerCheck = isSavedData ? kDataInstructionsPerCheck : kSerializerInstructionsPerCheck;
    lua_Hook hook = lua_gethook(thread);
    int hookMask = lua_gethookmask(thread);
    int hookCount = lua_gethookcount(thread);
    lua_Alloc allocate = nullptr;
    void* allocatorData = nullptr;
    std::size_t bytesLeft = isSavedData ? kMaxDataBytes : SIZE_MAX;
    std::int64_t instructionsLeft = kMaxDataInstructions;
};

/// Gives the error's text when the chunk fails.
std::optional<std::string> RunInEnvironment(const LuaVar& chunk, const LuaVar& environment)
{
    lua_State* thread = chunk.GetState()->GetRawState();
    const LuaStackGuard guard(thread);
    chunk.Push(thread);
    environment.Push(thread);
    lua_setfenv(thread, -2);
    if (lua_pcall(thread, 0, 0, 0) == 0)
        return std::nullopt;
    return std::string(TextAt(thread, -1));
}

/// Removes the functions, which would run later, as hooks and outside the limits. Fails when the data could not be
/// saved again: a table is written out wherever it occurs, so a few lines of code can describe gigabytes. Fails too
/// once the saved-data read in progress is late: a step of the walk over a table whose keys Lua hashes alike takes as
/// long as a search of them all.
class Sanitizer
{
public:
    explicit Sanitizer(LuaState* state) : state(state), thread(state->GetRawState()) {}

    bool Sanitize(const LuaVar& value)
    {
        const LuaStackGuard guard(thread);
        value.Push(thread);
        return SanitizeTop(0);
    }

private:
    /// Works on the value at the top of the stack, and walks tables on the stack itself, since saved data can hold
    /// hundreds of thousands of values.
    bool SanitizeTop(int depth)
    {
        constexpr std::int64_t shortestLine = sizeof "[1] = 1,";
        const int type = lua_type(thread, -1);
        if (type == LUA_TSTRING)
        {
            // Making the text anew costs what each later step that makes it from a native copy will pay, where many
            // texts that Lua hashes alike make that slow: it is paid here, where the deadline can stop it.
            const std::string_view text = TextAt(thread, -1);
            PushText(thread, text);
            lua_pop(thread, 1);
            bytesLeft -= std::ssize(text);
        }
        else if (type == LUA_TNUMBER)
        {
            bytesLeft -= NumberTextLength(lua_tonumber(thread, -1));
        }
        if (type != LUA_TTABLE)
            return depth <= kMaxDataDepth && bytesLeft >= 0;
        if (!lua_checkstack(thread, LUA_MINSTACK))
            return false;

        std::int64_t pairs = 0;
        for (lua_pushnil(thread); lua_next(thread, -2) != 0; lua_pop(thread, 1))
        {
            if (!Step())
            {
                lua_pop(thread, 2);
                return false;
            }
            ++pairs;
        }
        bytesLeft -= pairs * (depth + shortestLine);
        if (depth > kMaxDataDepth || bytesLeft < 0)
            return false;

        for (lua_pushnil(thread); lua_next(thread, -2) != 0; lua_pop(thread, 1))
        {
            if (lua_isfunction(thread, -1) || lua_isfunction(thread, -2))
            {
                // Clearing a field that exists does not disturb the walk.
                lua_pushvalue(thread, -2);
                lua_pushnil(thread);
                lua_rawset(thread, -5);
                continue;
            }
            lua_pushvalue(thread, -2);
            const bool keyFits = SanitizeTop(depth + 1);
            lua_pop(thread, 1);
            if (!keyFits || !SanitizeTop(depth + 1) || !Step())
            {
                lua_pop(thread, 2);
                return false;
            }
        }
        return true;
    }

    /// The length of the number's text. Whole numbers, such as the indices of long lists, are counted without making
    /// the text, which would cost more than the rest of the walk.
    std::int64_t NumberTextLength(lua_Number number)
    {
        constexpr lua_Number wholeDigitsLimit = 1e14;
        if (number > -wholeDigitsLimit && number < wholeDigitsLimit && number == std::floor(number))
        {
            std::int64_t length = number < 0 ? 2 : 1;
            for (auto rest = static_cast<std::int64_t>(std::abs(number)); rest >= 10; rest /= 10)
                ++length;
            return length;
        }
        lua_pushnumber(thread, number);
        const std::int64_t length = std::ssize(TextAt(thread, -1));
        lua_pop(thread, 1);
        return length;
    }

    /// False once the read is late. The clock is read every so many steps.
    bool Step()
    {
        constexpr int stepsPerCheck = 1024;
        if (--stepsUntilCheck > 0)
            return true;
        stepsUntilCheck = stepsPerCheck;
        return !state->IsSavedDataReadLate();
    }

    LuaState* state;
    lua_State* thread;
    std::int64_t bytesLeft = kMaxDataTextBytes;
    int stepsUntilCheck = 1;
};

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

    // Whatever fails once the read is late fails for that reason.
    const LuaState::SavedDataRead reading(state);
    const auto failOrLate = [&](std::string reason) {
        return fail(reading.IsLate() ? LuaState::kReadTooSlow : reason);
    };
    // Compiling is confined too: it takes memory in step with the text, and the collector would only slow it down.
    RunLimits limits(state, RunLimits::Code::SavedData);
    const LuaChunk chunk = LuaChunk::Compile(state, text, "=" + source, {.stopsWhenReadIsLate = true});
    // Stopped, it may have compiled a part of the text.
    if (reading.IsLate())
        return fail(LuaState::kReadTooSlow);
    if (const auto failure = chunk.function ? RunInEnvironment(chunk.function, value) : chunk.error)
        return failOrLate(*failure);
    limits.LiftMemoryBudget();

    for (const utf8string& key : utf8string(name).Split("."))
        value = value.RawGet(key);
    if (value.IsFunction())
        return fail("it is code");

    return Sanitizer(state).Sanitize(value) ? DataValue{value, {}} : failOrLate("it is too large or nested too deeply");
}

LuaVar LoadLogged(LuaState* state, std::string text, const std::string& source, LuaText name)
{
    const DataValue data = EvaluateData(state, std::move(text), source, name);
    if (data.error)
        QV_LOG_ERROR("Couldn't read the saved data in '%s': %s", source.c_str(), data.error->c_str());
    return data.value;
}

/// Calls the serializer, held to the deadline of the saved-data read in progress, and gives its result. A call that the
/// deadline stopped is not the script's fault, and is not reported.
LuaVar SerializeWithinRead(LuaState* state, const LuaVar& serialize, std::span<const LuaVar> arguments)
{
    lua_State* thread = state->GetRawState();
    const LuaStackGuard guard(thread);
    if (!lua_checkstack(thread, static_cast<int>(arguments.size()) + LUA_MINSTACK))
        return LuaVar(state);
    const RunLimits limits(state, RunLimits::Code::Serializer);
    serialize.Push(thread);
    for (const LuaVar& argument : arguments)
        argument.Push(thread);
    if (lua_pcall(thread, static_cast<int>(arguments.size()), 1, 0) == 0)
        return LuaVar::FromStack(state, thread, -1);
    if (!state->IsSavedDataReadLate())
        state->ReportError(TextAt(thread, -1));
    return LuaVar(state);
}

/// The text that saves the table, or why there is none.
DataValue ComposeText(LuaState* state, const LuaVar& table, LuaText name, LuaText path, std::int64_t maxBytes)
{
    if (state->IsSavedDataReadLate())
        return {LuaVar(state), LuaState::kReadTooSlow};
    const LuaVar serialize = state->GetGlobals()["serializeTable"];
    LuaVar results(state);
    if (state->IsReadingSavedData())
    {
        const LuaVar arguments[] = {LuaVar::MakeString(state, name), table, LuaVar::MakeString(state, path),
                                    LuaVar::MakeNumber(state, kSerializerLayout),
                                    LuaVar::MakeNumber(state, static_cast<double>(maxBytes))};
        results = SerializeWithinRead(state, serialize, arguments);
    }
    else
    {
        results = serialize(name, table, path, kSerializerLayout, maxBytes);
    }
    const LuaVar text = results.GetAt(1);
    const LuaVar failure = results.GetAt(2);
    if (text.IsString() && !failure)
        return {text, {}};
    if (state->IsSavedDataReadLate())
        return {LuaVar(state), LuaState::kReadTooSlow};
    return {LuaVar(state), failure.IsString() ? failure.ToString().str() : "serializeTable failed"};
}

std::string TemporaryPathOf(const std::string& path)
{
    return path + ".tmp";
}

/// The text for the file at `path` (if any), and why the next start could not read it under the limits of
/// LoadDataFile, if it could not.
DataValue ComposeReadableText(LuaState* state, const LuaVar& table, LuaText name, const std::string& path,
                              std::int64_t maxBytes = kMaxDataTextBytes)
{
    DataValue text = ComposeText(state, table, name, path.empty() ? "" : TemporaryPathOf(path), maxBytes);
    if (text.error)
        return text;
    if (auto unreadable = EvaluateData(state, std::string(text.value.ToStringView()), path, name).error)
        return {LuaVar(state), std::string(kUnreadable) + *unreadable};
    return text;
}

} // namespace

LuaState::SavedDataRead::SavedDataRead(LuaState* state) : state(state), ownsDeadline(!state->readDeadline)
{
    if (ownsDeadline)
        state->readDeadline = GetMachineMonotonicMs() + state->readBoundMs;
}

LuaState::SavedDataRead::~SavedDataRead()
{
    if (ownsDeadline)
        state->readDeadline.reset();
}

bool LuaState::IsSavedDataReadLate() const
{
    return readDeadline && GetMachineMonotonicMs() >= *readDeadline;
}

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
    // The next start reads the file under the limits of LoadDataFile. What it would refuse is not written.
    const DataValue text = ComposeReadableText(this, table, name, std::string(path));
    if (!text.error)
        return WriteSavedText(text.value, path, scramble);
    const std::string target(path);
    QV_LOG_ERROR("Couldn't save '%s': %s", target.c_str(), text.error->c_str());
    // A script may have begun to write it.
    std::remove(TemporaryPathOf(target).c_str());
    return LuaVar(this);
}

LuaVar LuaState::ComposeCheckedText(const LuaVar& table, LuaText name, std::string& problem)
{
    // Only a text that is too long fails to be composed, unless the read in progress is late.
    DataValue text = ComposeReadableText(this, table, name, "", kMaxLoadedDataBytes);
    if (text.error && !text.error->starts_with(kUnreadable) && !IsSavedDataReadLate())
        text.error = Format("it would take more than %jd bytes to save, half of what saved data may hold, which "
                            "leaves no room for what is played next",
                            static_cast<std::intmax_t>(kMaxLoadedDataBytes))
                         .str();
    problem = text.error.value_or("");
    return text.value;
}

LuaVar LuaState::WriteSavedText(const LuaVar& text, LuaText path, bool scramble)
{
    const std::string target(path);
    const std::string temporary = TemporaryPathOf(target);
    const auto fail = [&](const std::string& reason) {
        QV_LOG_ERROR("Couldn't save '%s': %s", target.c_str(), reason.c_str());
        std::remove(temporary.c_str());
        return LuaVar(this);
    };

    std::string bytes(text.ToStringView());
    if (scramble)
        ScrambleBuffer(bytes.data(), 0, std::ssize(bytes));
    std::string reason;
    if (!WriteTemporary(temporary, bytes, reason))
        return fail(reason);
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(std::strerror(errno));
    SyncFolderOf(target);
    return text;
}

LuaVar LuaState::ComposeSavedText(const LuaVar& table, LuaText name, std::int64_t maxBytes)
{
    return ComposeText(this, table, name, "", maxBytes).value;
}

} // namespace QV
