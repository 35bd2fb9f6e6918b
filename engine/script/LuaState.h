#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaVar.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QV
{

class iScriptSource;
struct LuaChunk;

/// The application's one Lua interpreter, with the standard libraries, the base globals and the engine table `QV`.
///
/// Scripts never end the process: a chunk that does not compile or fails is logged with its file and line, and gives
/// nil. A chunk with a syntax error is tried once more unscrambled. Main thread only.
class LuaState : public BaseObject
{
public:
    /// The priority of a script that ReloadScripts does not run again.
    static constexpr float kNoReload = -1;

    LuaState();
    ~LuaState() override;
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    /// The state in the application's services; null without one.
    static LuaState* GetCurrent();

    /// Not owned. Null means plain files.
    void SetScriptSource(iScriptSource* source) { scriptSource = source; }

    /// Runs a file and gives its first result; a missing file gives nil silently.
    /// Any priority but kNoReload registers the script for ReloadScripts, once.
    LuaVar RunFile(LuaText name, float priority = kNoReload);
    LuaVar RunString(LuaText code, float priority = kNoReload);
    /// As above; code that only compiles unscrambled is left unscrambled in the buffer.
    LuaVar RunString(std::string& code, float priority = kNoReload);
    /// Runs the registered scripts again, smallest priority first, but no file twice.
    void ReloadScripts();

    bool IsLoadableFile(LuaText name);
    /// Whether the text compiles. Code that only compiles unscrambled is left unscrambled in the buffer.
    bool IsValidBuffer(std::string& code, bool allowUnscramble);

    /// Reads saved data, plain or scrambled, and gives the value it assigns to `name` ("playerManager", "QV.registry");
    /// nil, and the reason in the log, when it is refused. Nothing of it runs: only the literal form that
    /// SerializeTable writes is data (see SavedDataText), read in time in step with its size.
    LuaVar LoadData(LuaText text, LuaText name);
    /// The same for a file on disk; a missing file gives nil silently, and so does one that was refused before.
    LuaVar LoadDataFile(LuaText path, LuaText name);
    /// The most that saved data may hold, on disk and as it would be written again. LoadData refuses larger texts, and
    /// SerializeTable writes none.
    static constexpr std::int64_t kMaxSavedDataBytes = 16 << 20;
    /// What is read must leave room for what is played next: saved data whose text would take more than this is
    /// refused at load, or the saves after it would soon pass kMaxSavedDataBytes and fail.
    static constexpr std::int64_t kMaxLoadedDataBytes = kMaxSavedDataBytes / 2;

    /// Saved data is judged by how its strings would share the chains of the interpreter's table of strings when it
    /// has the fewest chains that it ever has while it holds that data (SavedDataText::FindValuesHashedAlike). That
    /// table never shrinks while it holds a quarter as many strings as chains, nor has fewer chains than strings. Once
    /// the game's scripts have run, it always holds some 5,300 strings of its own (after full collections too), so it
    /// keeps at least 8,192 chains; half as many leaves room for changes of the content.
    static constexpr std::uint32_t kFewestStringChains = 4096;
    /// The settings are first read before the game's scripts run, when the interpreter holds some 1,800 strings of
    /// the engine's own, and so at least 2,048 chains.
    static constexpr std::uint32_t kFewestStringChainsBeforeScripts = 2048;
    /// Saved data of this name is read before the game's scripts have run: from now on it is judged at
    /// kFewestStringChainsBeforeScripts wherever it is read, and wherever a save of it is checked.
    void ReadsBeforeScripts(LuaText name) { namesReadBeforeScripts.insert(std::string(name)); }
    /// The fewest chains at which saved data of this name is judged.
    std::uint32_t GetFewestStringChainsOf(LuaText name) const;

    /// The whole read of one saved file, from parsing it to the check that it could be saved again, takes time in step
    /// with its size. As a backstop, it also ends within a bound of work, whatever the text: the processor time that
    /// the thread spends from the read's beginning, which a stopped process, a starved processor or a slow disk leave
    /// alone. While one of these exists, LoadData, LoadDataFile, ComposeCheckedText and ComposeSavedText give up once
    /// its deadline has passed, and IsLate tells the native steps between them when to. One made while another exists
    /// shares the other's deadline. LoadData, LoadDataFile and the check of each save make their own when none exists.
    /// A read begins and ends on one thread, as every use of the state does.
    class SavedDataRead
    {
    public:
        explicit SavedDataRead(LuaState* state);
        ~SavedDataRead();
        SavedDataRead(const SavedDataRead&) = delete;
        SavedDataRead& operator=(const SavedDataRead&) = delete;

        bool IsLate() const { return state->IsSavedDataReadLate(); }

    private:
        LuaState* state;
        bool ownsDeadline;
    };
    /// In milliseconds of processor time. Far above what the largest file that the game writes takes to read on a slow
    /// machine (one of half the most that saved data may hold reads in about 4 s), and short enough that a start with
    /// every saved file hostile still shows its first frames within a minute.
    static constexpr std::int64_t kSavedDataReadBoundMs = 15'000;
    /// Why a read that passed its deadline gave up.
    static constexpr const char* kReadTooSlow = "it takes too long to read";
    /// Tests shorten it, as they cannot wait for the real one. Applies to the reads that begin afterwards.
    void SetSavedDataReadBound(std::int64_t ms) { readBoundMs = ms; }
    bool IsReadingSavedData() const { return readDeadline.has_value(); }
    /// True while a saved-data read is in progress and past its deadline.
    bool IsSavedDataReadLate() const;

    /// A saved file that a read of this start refused, by its path, stays refused for the rest of the start:
    /// LoadDataFile gives nil for it without reading it again, and its owner uses nothing that it held.
    void RefuseSavedFile(LuaText path) { refusedFiles.insert(std::string(path)); }
    bool IsRefusedSavedFile(LuaText path) const { return refusedFiles.contains(std::string(path)); }
    /// Tests play several starts on one state: each begins with no file refused.
    void ForgetRefusedSavedFiles() { refusedFiles.clear(); }

    /// Saves the table as "name = {...}" through the script function serializeTable and gives the plain text.
    /// The file is replaced in one step, through a temporary file beside it that the save makes anew, whatever stood
    /// at its path. On failure the old file stays, the reason is logged and the result is nil.
    LuaVar SerializeTable(const LuaVar& table, LuaText name, LuaText path, bool scramble);
    /// The text that SerializeTable would write for the table, logging nothing: nil, and the reason in `problem`, when
    /// it would refuse to save it or the text would take more than kMaxLoadedDataBytes. Loads check what they read
    /// with it.
    LuaVar ComposeCheckedText(const LuaVar& table, LuaText name, std::string& problem);
    /// Writes a text that ComposeCheckedText gave, as SerializeTable does, and gives it; nil when that fails.
    LuaVar WriteSavedText(const LuaVar& text, LuaText path, bool scramble);
    /// Removes whatever a save of `path` that was cut short left at its temporary path. For a start, before it saves
    /// the file: a killed run leaves it there, and nothing else would clear it until a save.
    void RemoveLeftoverOfSave(LuaText path);
    /// The text that saves the table, as SerializeTable composes it, or nil when it would hold more than `maxBytes`.
    /// It takes time and memory in step with the smaller of the two.
    LuaVar ComposeSavedText(const LuaVar& table, LuaText name, std::int64_t maxBytes = kMaxSavedDataBytes);

    LuaVar NewTable();
    LuaVar GetGlobals();
    /// The global `QV`.
    LuaVar GetEngineTable();
    /// The table of a native or script class; nil when there is none.
    LuaVar GetClass(LuaText name);

    /// A full collection. Gives the kilobytes freed.
    int CollectGarbage();

    /// The script call stack, which is also written to the debug output.
    utf8string Traceback(LuaText message = "");
    /// The values on the Lua stack, then the traceback.
    utf8string DumpStack();

    /// Logs a script error and counts it, and puts the collector back to its pace.
    void ReportError(LuaText message);
    /// Sets the collector going again at once, unless a script has stopped it.
    void RestoreCollectorPace();
    int GetErrorCount() const { return errorCount; }
    const std::string& GetLastError() const { return lastError; }

    lua_State* GetRawState() const { return interpreter; }

private:
    friend class LuaClassBase;
    friend class LuaVar;
    friend class LuaWrapperBase;

    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    struct Script
    {
        std::string text; ///< The file's name, or the code itself.
        bool isFile;
        float priority;
    };

    /// Values that every call or field access needs, made once.
    struct Helpers
    {
        LuaVar errorHandler;
        LuaVar runNative;
        LuaVar getField;
        LuaVar setField;
        LuaVar equal;
        LuaVar collect;
        LuaVar cppKey;
        LuaVar memberHoldersKey;
        LuaVar wrapperMetatable;
    };

    /// Runs `work`, which may set off a step of the garbage collector. During a script call a script's finalizer that
    /// fails in that step fails the call, as any script error does. Outside one its error would end the process, so
    /// `work` then runs in a protected call of its own: the failure is reported, and `work` runs again. `work` pushes
    /// and pops its own values, and holds nothing that needs destroying while it calls Lua.
    template <class Work>
    void RunCollecting(Work&& work)
    {
        RunCollecting([](void* context) { (*static_cast<std::remove_reference_t<Work>*>(context))(); }, &work);
    }
    void RunCollecting(void (*work)(void*), void* context);

    /// See LuaVar::MakeKey.
    LuaVar GetKey(LuaText name);
    /// A new empty table. Outside a script call it comes from a stock that is refilled in one protected call, since
    /// native code makes a table for each object that it creates.
    LuaVar TakeNewTable();

    void CreateHelpers();
    void DefineGlobals();
    /// The script function collectgarbage, which notes whether the script has stopped the collector.
    static int CollectGarbageForScript(lua_State* thread);
    void Register(LuaText text, bool isFile, float priority);
    std::optional<std::string> ReadScript(LuaText name);
    LuaVar RunChunk(const LuaChunk& chunk);

    lua_State* interpreter = nullptr;
    iScriptSource* scriptSource = nullptr;
    Helpers helpers;
    /// Making a string outside a script call costs a protected call. Field names are few, and these are kept.
    std::unordered_map<std::string, LuaVar, TextHash, std::equal_to<>> keys;
    std::vector<LuaVar> newTables; ///< Empty tables that nothing else holds, for TakeNewTable.
    std::vector<Script> scripts;
    std::set<std::string> filesRun; ///< Since the last reload began.
    std::set<std::string> refusedFiles;
    std::set<std::string, std::less<>> namesReadBeforeScripts;
    /// Which Lua class each registration routine has declared.
    std::vector<std::pair<void (*)(LuaState*), std::string>> nativeClasses;
    int errorCount = 0;
    std::string lastError;
    std::int64_t readBoundMs = kSavedDataReadBoundMs;
    /// Of the saved-data read in progress, in milliseconds of the thread's processor time.
    std::optional<std::int64_t> readDeadline;
    /// Until it asks for the collector again; the interpreter itself does not tell.
    bool collectorStoppedByScript = false;
};

/// A global of the application's Lua state; nil without one.
LuaVar GetLuaGlobal(LuaText name);
/// The application's Lua globals, for assigning: `GetLuaGlobals()["level"] = this`.
LuaVar GetLuaGlobals();
/// A new table in the application's Lua state.
LuaVar NewLuaTable();

} // namespace QV
