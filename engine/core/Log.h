#pragma once

#include "engine/core/text/utf8string.h"

#include <cstdarg>
#include <cstdint>
#include <memory>

// One printf-style line to the global log, with the caller's file, line and function. Nothing happens without a log.
//     QV_LOG_ERROR("Couldn't open '%s'", path.c_str());
#define QV_LOG_INFO(...) QV_LOG_LEVEL(QV::Log::Info, __VA_ARGS__)
#define QV_LOG_WARNING(...) QV_LOG_LEVEL(QV::Log::Warning, __VA_ARGS__)
#define QV_LOG_ERROR(...) QV_LOG_LEVEL(QV::Log::Error, __VA_ARGS__)
#define QV_LOG_CRITICAL(...) QV_LOG_LEVEL(QV::Log::Critical, __VA_ARGS__)
// A line without a level, which no priority drops.
#define QV_LOG(...) QV_LOG_LEVEL(QV::Log::NoLevel, __VA_ARGS__)
#define QV_LOG_LEVEL(lineFlags, ...) QV::LogAt(__FILE__, __PRETTY_FUNCTION__, __LINE__, lineFlags, __VA_ARGS__)

namespace QV
{

class AppendFolder;
class Mutex;

/// The application's log: lines go to the debugger output, to a file under "log" in the saved-data folder, or to
/// both. It is safe on any thread. Write to it with the QV_LOG macros above.
class Log
{
public:
    enum Flags
    {
        // A line's level; for the log, the lowest level that it writes.
        NoLevel = 0,
        Info = 1,
        Warning = 2,
        Error = 4,
        Critical = 8,
        LevelMask = 0x1F,
        // For the log only.
        ToScreen = 0x20,
        ToFile = 0x40,
        // For a line only.
        NoPrefix = 0x80,
        NoLineEnd = 0x100,
    };

    /// The flags for the "priority" and "output" texts of the application script; unknown texts let everything through.
    static int ParseFlags(std::string_view priority, std::string_view output);

    Log(int flags, const utf8string& name, utf8string gameName);
    virtual ~Log();

    /// Names the source of the lines that follow.
    void SetContext(std::string_view file, std::string_view function, int line);

    [[gnu::format(printf, 3, 4)]] void PrintLevel(int lineFlags, const char* format, ...);
    [[gnu::format(printf, 2, 3)]] void Print(const char* format, ...);
    void PrintString(const utf8string& text);
    void PrintStdString(int lineFlags, const std::string& text);
    void VPrint(int lineFlags, const char* format, va_list arguments);

protected:
    /// Sends a line that passed the level filter to the outputs.
    virtual void Write(int level, const std::string& prefix, const std::string& message);

private:
    std::string MakePrefix(std::int64_t elapsedMs) const;
    void WriteFileEntry(const std::string& prefix, const std::string& message);
    void StartFile();
    void TakeNextFileName();

    const int flags;
    const utf8string gameName;
    const std::unique_ptr<Mutex> mutex;
    const std::int64_t startMs;
    std::int64_t previousMs = 0;
    std::string contextFile;
    std::string contextFunction;
    int contextLine = 0;
    std::unique_ptr<AppendFolder> folder;
    /// The file's time stamp, and its number when something else stood at the names before it.
    std::string fileStamp;
    int fileNumber = 0;
    std::string fileName;
    std::string fileHeader;
    int entriesInFile = 0;
    bool writingFile = false;
};

/// The global log is not owned, and is null until set. A log that is destroyed withdraws itself.
void SetGlobalLog(Log* log);
Log* GetGlobalLog();

/// What the QV_LOG macros call. `function` is a plain name or a whole signature.
[[gnu::format(printf, 5, 6)]] void LogAt(const char* file, const char* function, int line, int lineFlags,
                                         const char* format, ...);

/// Straight to the debugger output (standard error), with or without a log.
void DebugOutput(std::string_view message, std::string_view prefix = {});
[[gnu::format(printf, 1, 2)]] void DebugPrintf(const char* format, ...);

} // namespace QV
