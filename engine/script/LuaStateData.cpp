#include "engine/core/Log.h"
#include "engine/core/Scrambler.h"
#include "engine/core/TemporaryFile.h"
#include "engine/core/text/Format.h"
#include "engine/platform/Clock.h"
#include "engine/script/LuaChunk.h"
#include "engine/script/LuaHash.h"
#include "engine/script/LuaStack.h"
#include "engine/script/LuaState.h"
#include "engine/script/SavedDataText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <variant>

// Saved data: text that a script writes, and that is read as data that may come from anybody.

namespace QV
{

namespace
{

/// What serializeTable is told of the layout it writes.
constexpr int kSerializerLayout = 3;

/// How often the serializer looks at the processor clock while a saved-data read waits for it. A look is a system call,
/// of about a microsecond: this many instructions take tens of them.
constexpr int kSerializerInstructionsPerCheck = 10'000;
/// What the values of saved data may take in the interpreter. Its text bounds them far below.
constexpr std::size_t kMaxDataBytes = std::size_t{256} << 20;
/// How deeply saved data may nest, which every earlier version has kept to as well.
constexpr int kMaxDataDepth = 100;
/// Both the reader and the writer keep to it, so that every file that is written can be read.
constexpr std::int64_t kMaxDataTextBytes = LuaState::kMaxSavedDataBytes;
constexpr std::string_view kUnreadable = "it could not be read again: ";

/// While one exists, the serializer stops once the saved-data read in progress is late.
class SerializerDeadline
{
public:
    explicit SerializerDeadline(LuaState* state) : state(state), thread(state->GetRawState())
    {
        // The hook finds the state through the allocator's data, which is all that Lua hands it.
        allocate = lua_getallocf(thread, &allocatorData);
        lua_setallocf(thread, Allocate, this);
        lua_sethook(thread, Check, LUA_MASKCOUNT, kSerializerInstructionsPerCheck);
    }

    ~SerializerDeadline()
    {
        lua_sethook(thread, hook, hookMask, hookCount);
        lua_setallocf(thread, allocate, allocatorData);
    }

    SerializerDeadline(const SerializerDeadline&) = delete;
    SerializerDeadline& operator=(const SerializerDeadline&) = delete;

private:
    static void Check(lua_State* thread, lua_Debug*)
    {
        void* data = nullptr;
        lua_getallocf(thread, &data);
        if (static_cast<SerializerDeadline*>(data)->state->IsSavedDataReadLate())
            luaL_error(thread, "%s", LuaState::kReadTooSlow);
    }

    static void* Allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize)
    {
        const auto& deadline = *static_cast<SerializerDeadline*>(data);
        return deadline.allocate(deadline.allocatorData, block, oldSize, newSize);
    }

    LuaState* state;
    lua_State* thread;
    lua_Hook hook = lua_gethook(thread);
    int hookMask = lua_gethookmask(thread);
    int hookCount = lua_gethookcount(thread);
    lua_Alloc allocate = nullptr;
    void* allocatorData = nullptr;
};

/// While one exists, what native code makes in the interpreter is held to a budget of memory, and the collector rests:
/// a script's finalizer that it ran here would fail the read, and the budget bounds what piles up.
class MakingLimits
{
public:
    explicit MakingLimits(LuaState* state) : state(state), thread(state->GetRawState())
    {
        allocate = lua_getallocf(thread, &allocatorData);
        lua_setallocf(thread, AllocateWithinBudget, this);
        lua_gc(thread, LUA_GCSTOP, 0);
    }

    ~MakingLimits()
    {
        state->RestoreCollectorPace();
        lua_setallocf(thread, allocate, allocatorData);
    }

    MakingLimits(const MakingLimits&) = delete;
    MakingLimits& operator=(const MakingLimits&) = delete;

private:
    static void* AllocateWithinBudget(void* data, void* block, std::size_t oldSize, std::size_t newSize)
    {
        auto& limits = *static_cast<MakingLimits*>(data);
        const std::size_t growth = newSize > oldSize ? newSize - oldSize : 0;
        if (growth > limits.bytesLeft)
            return nullptr;
        limits.bytesLeft -= growth;
        return limits.allocate(limits.allocatorData, block, oldSize, newSize);
    }

    LuaState* state;
    lua_State* thread;
    lua_Alloc allocate = nullptr;
    void* allocatorData = nullptr;
    std::size_t bytesLeft = kMaxDataBytes;
};

/// Makes the values of saved data in the interpreter, in a protected call, as a table constructor of the same text
/// would make them: its tables have the same sizes, and take their fields in the same order, so that they are walked
/// in the same order too.
class ValueMaker
{
public:
    ValueMaker(LuaState* state, const SavedDataText& data) : state(state), data(data) {}

    /// The root value, or nil and why not.
    LuaVar Make(std::string& problem)
    {
        lua_State* thread = state->GetRawState();
        const LuaStackGuard guard(thread);
        const LuaVar holder = state->NewTable();
        holderOfRoot = &holder;
        const MakingLimits limits(state);
        if (lua_cpcall(thread, MakeRoot, this) != 0)
        {
            problem = lua_isstring(thread, -1) ? std::string(TextAt(thread, -1)) : "it cannot be made";
            return LuaVar(state);
        }
        return holder.RawGet(LuaVar::MakeNumber(state, 1));
    }

    void Scalar(const SavedDataText::Value& value)
    {
        CheckTime();
        switch (value.kind)
        {
        case Kind::Boolean:
            lua_pushboolean(thread, value.boolean);
            break;
        case Kind::Number:
            lua_pushnumber(thread, value.number);
            break;
        case Kind::Text:
        {
            const std::string_view text = data.GetText(value);
            lua_pushlstring(thread, text.data(), text.size());
            break;
        }
        case Kind::Table:
        case Kind::None:
        case Kind::Nil:
            lua_pushnil(thread);
            break;
        }
    }

    void OpenTable(const SavedDataText::Table& table)
    {
        CheckTime();
        luaL_checkstack(thread, LUA_MINSTACK, "saved data is nested too deeply");
        const std::uint32_t keyedCount = table.fieldCount - table.listCount;
        lua_createtable(thread, static_cast<int>(LuaHash::RoundSizeHint(table.listCount)),
                        static_cast<int>(LuaHash::RoundSizeHint(keyedCount)));
    }

    void SetKeyed() { lua_rawset(thread, -3); }
    void SetListed(std::uint32_t index) { lua_rawseti(thread, -2, static_cast<int>(index)); }

private:
    using Kind = SavedDataText::Kind;

    static constexpr int kValuesPerCheck = 4096;

    static int MakeRoot(lua_State* thread)
    {
        auto& maker = *static_cast<ValueMaker*>(lua_touserdata(thread, 1));
        maker.thread = thread;
        maker.holderOfRoot->Push(thread);
        maker.data.Make(maker.data.GetRoot(), maker);
        lua_rawseti(thread, -2, 1);
        return 0;
    }

    void CheckTime()
    {
        if (--valuesUntilCheck > 0)
            return;
        valuesUntilCheck = kValuesPerCheck;
        if (state->IsSavedDataReadLate())
            luaL_error(thread, "%s", LuaState::kReadTooSlow);
    }

    LuaState* state;
    const SavedDataText& data;
    const LuaVar* holderOfRoot = nullptr;
    lua_State* thread = nullptr;
    int valuesUntilCheck = kValuesPerCheck;
};

/// The value that the text assigns to `name`, or nil and why.
struct DataValue
{
    LuaVar value;
    std::optional<std::string> error;
};

/// Whether the bytes read as a text: they hold no control bytes but tabs and line breaks, which the scrambled form of a
/// text nearly always does, read as it is. Line breaks may be those of any system. A text that begins as precompiled
/// code does is read as such, whatever bytes follow.
bool ReadsAsText(std::string_view text)
{
    if (text.starts_with(LUA_SIGNATURE[0]))
        return true;
    return std::ranges::none_of(text, [](char c) {
        constexpr unsigned char firstPrintable = ' ';
        constexpr unsigned char deleteByte = 127;
        const auto byte = static_cast<unsigned char>(c);
        return (byte < firstPrintable && c != '\t' && c != '\n' && c != '\r') || byte == deleteByte;
    });
}

/// Reads the text as it is, and when that fails, as a scrambled file unscrambled. A byte-order mark may stand before
/// either form, and within the scrambled one. The text is left as it was read, and as it was when neither read takes
/// it. Then it is refused for what the read of its own form found: the one that found it to assign a name, as saved
/// data does, if only one did; else the one whose bytes read as a text, if only one's do; else the plain one.
std::variant<SavedDataText, std::string> ReadText(std::string& text, std::string_view name,
                                                  const SavedDataText::StillInTime& stillInTime)
{
    const std::size_t start = text.size() - SkipByteOrderMark(text).size();
    const auto body = [&] { return std::string_view(text).substr(start); };
    const auto unscramble = [&] {
        ScrambleBuffer(text.data() + start, 0, static_cast<std::int64_t>(text.size() - start));
    };
    const auto read = [&](std::string_view source) {
        return SavedDataText::Read(source, name, kMaxDataDepth, kMaxDataTextBytes, stillInTime);
    };

    auto plain = read(body());
    if (auto* data = std::get_if<SavedDataText>(&plain))
        return std::move(*data);
    auto& plainRefusal = std::get<SavedDataText::Refusal>(plain);
    if (!stillInTime())
        return std::move(plainRefusal.reason);
    unscramble();
    const std::string_view unscrambledText = SkipByteOrderMark(body());
    auto unscrambled = read(unscrambledText);
    if (auto* data = std::get_if<SavedDataText>(&unscrambled))
        return std::move(*data);
    auto& unscrambledRefusal = std::get<SavedDataText::Refusal>(unscrambled);
    const bool unscrambledReadsAsText = ReadsAsText(unscrambledText);
    unscramble();
    const auto evidence = [](const SavedDataText::Refusal& refusal, bool readsAsText) {
        return std::pair(refusal.assignsName, readsAsText);
    };
    const bool isScrambled =
        evidence(unscrambledRefusal, unscrambledReadsAsText) > evidence(plainRefusal, ReadsAsText(body()));
    return std::move(isScrambled ? unscrambledRefusal : plainRefusal).reason;
}

DataValue EvaluateData(LuaState* state, std::string text, LuaText name)
{
    const auto fail = [&](std::string reason) { return DataValue{LuaVar(state), std::move(reason)}; };
    if (std::ssize(text) > kMaxDataTextBytes)
        return fail(Format("it holds %zu bytes, more than the %jd that saved data may hold", text.size(),
                           static_cast<std::intmax_t>(kMaxDataTextBytes))
                        .str());

    // Whatever fails once the read is late fails for that reason.
    const LuaState::SavedDataRead reading(state);
    const auto failOrLate = [&](std::string reason) {
        return fail(reading.IsLate() ? LuaState::kReadTooSlow : reason);
    };
    const SavedDataText::StillInTime stillInTime = [&] { return !reading.IsLate(); };

    const std::variant<SavedDataText, std::string> read = ReadText(text, name, stillInTime);
    if (const auto* problem = std::get_if<std::string>(&read))
        return failOrLate(*problem);
    const auto& data = std::get<SavedDataText>(read);
    if (std::optional<std::string> problem =
            data.FindValuesHashedAlike(stillInTime, state->GetFewestStringChainsOf(name)))
        return failOrLate(*problem);
    if (reading.IsLate())
        return fail(LuaState::kReadTooSlow);

    std::string problem;
    LuaVar value = ValueMaker(state, data).Make(problem);
    if (!problem.empty())
        return failOrLate(problem);
    return {value, {}};
}

LuaVar LoadLogged(LuaState* state, std::string text, const std::string& source, LuaText name)
{
    const DataValue data = EvaluateData(state, std::move(text), name);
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
    const SerializerDeadline deadline(state);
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
    if (auto unreadable = EvaluateData(state, std::string(text.value.ToStringView()), name).error)
        return {LuaVar(state), std::string(kUnreadable) + *unreadable};
    return text;
}

} // namespace

LuaState::SavedDataRead::SavedDataRead(LuaState* state) : state(state), ownsDeadline(!state->readDeadline)
{
    if (ownsDeadline)
        state->readDeadline = GetThreadProcessorMs() + state->readBoundMs;
}

LuaState::SavedDataRead::~SavedDataRead()
{
    if (ownsDeadline)
        state->readDeadline.reset();
}

std::uint32_t LuaState::GetFewestStringChainsOf(LuaText name) const
{
    return namesReadBeforeScripts.contains(std::string_view(name)) ? kFewestStringChainsBeforeScripts
                                                                   : kFewestStringChains;
}

bool LuaState::IsSavedDataReadLate() const
{
    return readDeadline && GetThreadProcessorMs() >= *readDeadline;
}

LuaVar LuaState::LoadData(LuaText text, LuaText name)
{
    return LoadLogged(this, std::string(text), std::string(name), name);
}

LuaVar LuaState::LoadDataFile(LuaText path, LuaText name)
{
    if (IsRefusedSavedFile(path))
        return LuaVar(this);
    std::optional<std::string> text = ReadPlainFile(path, kMaxDataTextBytes);
    LuaVar value = text ? LoadLogged(this, std::move(*text), std::string(path), name) : LuaVar(this);
    std::error_code ignored;
    if (value.IsNil() && std::filesystem::exists(std::string(path), ignored))
        RefuseSavedFile(path);
    return value;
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

void LuaState::RemoveLeftoverOfSave(LuaText path)
{
    std::remove(TemporaryPathOf(std::string(path)).c_str());
}

LuaVar LuaState::ComposeSavedText(const LuaVar& table, LuaText name, std::int64_t maxBytes)
{
    return ComposeText(this, table, name, "", maxBytes).value;
}

} // namespace QV
