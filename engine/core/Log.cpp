#include "engine/core/Log.h"

#include "engine/core/DateTime.h"
#include "engine/core/MissingContent.h"
#include "engine/core/Mutex.h"
#include "engine/core/Services.h"
#include "engine/core/iApplication.h"
#include "engine/core/text/Format.h"
#include "engine/platform/AppendFolder.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Process.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

#include <atomic>
#include <cinttypes>
#include <filesystem>

namespace QV
{

namespace
{

constexpr std::size_t MaxMessageBytes = 1024 * 1024 - 1;
constexpr std::size_t MaxPrefixBytes = 1023;
constexpr std::size_t MaxHeaderBytes = 2047;
constexpr std::size_t MaxDebugPrintBytes = 10239;
constexpr int EntriesPerFile = 10001;
// Each entry tries at most this many names, so names that are taken cost a few failed opens and never a search.
constexpr int NamesPerEntry = 4;

std::atomic<Log*> globalLog = nullptr;

std::string Cut(const utf8string& text, std::size_t maxBytes)
{
    return text.str().substr(0, maxBytes);
}

std::string JoinEntry(std::string_view prefix, std::string_view message)
{
    return std::string(prefix).append(prefix.empty() ? "" : "\n\t").append(message);
}

/// "bool QV::Font::Load(int) const" gives "QV::Font::Load".
std::string_view GetFunctionName(std::string_view signature)
{
    std::size_t start = 0;
    int templateDepth = 0;
    for (std::size_t index = 0; index < signature.size(); ++index)
    {
        const char character = signature[index];
        templateDepth += (character == '<') - (character == '>');
        if (templateDepth == 0 && character == ' ')
            start = index + 1;
        else if (templateDepth == 0 && character == '(')
            return signature.substr(start, index - start);
    }
    return signature.substr(start);
}

std::string MakeFolder()
{
    const iApplication* application = GetServices().application;
    utf8string path = application ? application->GetSavedDataDir() : utf8string(Platform::GetUserDataDir());
    path.AppendPath("log");

    std::error_code ignored;
    std::filesystem::create_directories(path.str(), ignored);
    return path.str();
}

std::string MakeSystemHeader(const utf8string& gameName)
{
    constexpr unsigned openGl2 = 0x0200;
    const auto mebibytes = [](std::uint64_t bytes) { return static_cast<unsigned>(bytes >> 20); };
    const OsVersion os = GetOsName();

    return Cut(Format("GameName[%s]CompName[%s]CPUSpeed[%u]CPUType[%u]NumberOfCPUs[%u]CPUCaps[#%x]OSName[%s]"
                      "WinBuild[%u]PhysMem[%u]AvailMem[%u]GraphicsAPI[#%04x]Screen[%ux%ux%u]\n",
                      gameName.c_str(), GetComputerName().c_str(), GetCpuSpeed(), GetProcessorType(),
                      GetProcessorCount(), GetCpuCaps(), os.name.c_str(), os.build, mebibytes(GetTotalPhysicalMemory()),
                      mebibytes(GetAvailableVirtualMemory()), openGl2, GetScreenWidth(), GetScreenHeight(),
                      GetDisplayBitsPerPixel()),
               MaxHeaderBytes);
}

} // namespace

int Log::ParseFlags(std::string_view priority, std::string_view output)
{
    static constexpr std::pair<std::string_view, Flags> levels[] = {
        {"info", Info}, {"warning", Warning}, {"error", Error}, {"critical", Critical}};

    int parsed = (output == "file" ? 0 : ToScreen) | (output == "screen" ? 0 : ToFile);
    for (const auto& [name, level] : levels)
    {
        if (name == priority)
            parsed |= level;
    }
    return parsed;
}

Log::Log(int flags, const utf8string& name, utf8string gameName)
    : flags(flags), gameName(std::move(gameName)), mutex(Mutex::Create(name + "_LOGGING_MUTEX")),
      startMs(GetMonotonicMs())
{
}

Log::~Log()
{
    if (globalLog == this)
        globalLog = nullptr;
}

void Log::SetContext(std::string_view file, std::string_view function, int line)
{
    const MutexLock lock(*mutex);
    contextFile = file;
    contextFunction = function;
    contextLine = line;
}

void Log::PrintLevel(int lineFlags, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    VPrint(lineFlags, format, arguments);
    va_end(arguments);
}

void Log::Print(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    VPrint(NoLevel, format, arguments);
    va_end(arguments);
}

void Log::PrintString(const utf8string& text)
{
    Print("%s", text.c_str());
}

void Log::PrintStdString(int lineFlags, const std::string& text)
{
    PrintLevel(lineFlags, "%s", text.c_str());
}

void Log::VPrint(int lineFlags, const char* format, va_list arguments)
{
    const int level = lineFlags & LevelMask;
    if (!format || (level != NoLevel && level < (flags & LevelMask)))
        return;

    const MutexLock lock(*mutex);
    const std::int64_t elapsedMs = GetMonotonicMs() - startMs;
    const std::string prefix = lineFlags & NoPrefix ? "" : MakePrefix(elapsedMs);
    previousMs = elapsedMs;

    std::string message = Cut(VFormat(format, arguments), MaxMessageBytes);
    if (!(lineFlags & NoLineEnd))
        message += '\n';
    Write(level, prefix, message);
}

void Log::Write(int /*level*/, const std::string& prefix, const std::string& message)
{
    if (flags & ToScreen)
        DebugOutput(message, prefix);

    // Finding the folder or the screen size may itself log, which must not start yet another file.
    if ((flags & ToFile) && !writingFile)
    {
        writingFile = true;
        WriteFileEntry(prefix, message);
        writingFile = false;
    }
}

std::string Log::MakePrefix(std::int64_t elapsedMs) const
{
    return Cut(Format("%s(%d) : [%s] @%" PRIu64 "~%" PRIu64, contextFile.c_str(), contextLine, contextFunction.c_str(),
                      elapsedMs, elapsedMs - previousMs),
               MaxPrefixBytes);
}

void Log::WriteFileEntry(const std::string& prefix, const std::string& message)
{
    if (fileName.empty() || entriesInFile >= EntriesPerFile)
        StartFile();

    // Opened and closed for each entry, so that nothing is lost when the process dies.
    const std::string entry = JoinEntry(prefix, message) + '\n';
    for (int tried = 0; tried < NamesPerEntry; ++tried)
    {
        // Made once for each file started, as it takes far longer than an entry.
        if (entriesInFile == 0 && fileHeader.empty())
            fileHeader = MakeSystemHeader(gameName);
        switch (folder->Append(fileName, entriesInFile == 0 ? fileHeader + entry : entry))
        {
        case AppendFolder::Outcome::Written:
            ++entriesInFile;
            return;
        case AppendFolder::Outcome::NameTaken:
            TakeNextFileName();
            break;
        case AppendFolder::Outcome::Failed:
            return;
        }
    }
}

void Log::StartFile()
{
    folder = std::make_unique<AppendFolder>(MakeFolder());
    fileStamp = GetFileTimeStamp().str();
    fileNumber = 1;
    fileName = fileStamp + ".log";
    fileHeader.clear();
    entriesInFile = 0;
}

/// The names are foreseeable, so a player can have put something else at them.
void Log::TakeNextFileName()
{
    ++fileNumber;
    fileName = Format("%s (%d).log", fileStamp.c_str(), fileNumber).str();
    entriesInFile = 0;
}

void SetGlobalLog(Log* log)
{
    globalLog = log;
    ForgetMissingContent();
}

Log* GetGlobalLog()
{
    return globalLog;
}

void LogAt(const char* file, const char* function, int line, int lineFlags, const char* format, ...)
{
    Log* log = GetGlobalLog();
    if (!log)
        return;

    log->SetContext(file, GetFunctionName(function), line);
    va_list arguments;
    va_start(arguments, format);
    log->VPrint(lineFlags, format, arguments);
    va_end(arguments);
}

void DebugOutput(std::string_view message, std::string_view prefix)
{
    Platform::WriteDebugOutput(JoinEntry(prefix, message));
}

void DebugPrintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    DebugOutput(Cut(VFormat(format, arguments), MaxDebugPrintBytes));
    va_end(arguments);
}

} // namespace QV
