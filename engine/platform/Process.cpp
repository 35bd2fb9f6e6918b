#include "engine/platform/Process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace QV::Platform
{

namespace
{

std::recursive_mutex debugOutputMutex;

DebugOutputSink& GetDebugOutputSink()
{
    static DebugOutputSink sink;
    return sink;
}

/// The XDG conventions count a relative path as not set.
std::string FolderFromEnvironment(const char* variable, const std::string& fallback)
{
    const char* value = std::getenv(variable);
    std::string folder = value && value[0] == '/' ? value : fallback;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string BelowHome(const char* subfolder)
{
    std::string home = FolderFromEnvironment("HOME", "");
    if (const passwd* user = home.empty() ? getpwuid(getuid()) : nullptr)
        home = user->pw_dir;
    return home.empty() ? home : home + subfolder;
}

/// Starts a program found on the search path. It inherits no open files, such as the single-instance lock.
/// Gives 0, or the error number of the failed start.
int Spawn(char* const arguments[], const std::string& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);

    // An opener may live as long as the browser that it starts, so it is reaped on the side.
    if (error == 0)
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return error;
}

} // namespace

std::string GetExecutablePath()
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

std::vector<std::string> GetCommandLine()
{
    std::vector<std::string> arguments;
    std::ifstream file("/proc/self/cmdline");
    for (std::string argument; std::getline(file, argument, '\0');)
        arguments.push_back(argument);
    return arguments;
}

std::string GetUserDataDir()
{
    return FolderFromEnvironment("XDG_DATA_HOME", BelowHome("/.local/share"));
}

std::string GetDesktopDir()
{
    return FolderFromEnvironment("XDG_DESKTOP_DIR", BelowHome("/Desktop"));
}

std::string GetTempDir()
{
    return FolderFromEnvironment("TMPDIR", "/tmp");
}

std::string OpenWithDesktop(const std::string& fileOrAddress, const std::string& folder)
{
    if (fileOrAddress.empty())
        return "there is nothing to open";

    std::string program = "xdg-open";
    // A leading dash would be read as an option.
    std::string target = fileOrAddress.starts_with('-') ? "./" + fileOrAddress : fileOrAddress;
    char* const arguments[] = {program.data(), target.data(), nullptr};
    const int error = Spawn(arguments, folder);
    return error == 0 ? std::string() : program + ": " + std::strerror(error);
}

void WriteDebugOutput(std::string_view text)
{
    if (text.empty())
        return;

    const std::lock_guard lock(debugOutputMutex);
    if (const DebugOutputSink& sink = GetDebugOutputSink())
        sink(text);
    else
        std::fwrite(text.data(), 1, text.size(), stderr);
}

DebugOutputSink SetDebugOutputSink(DebugOutputSink sink)
{
    const std::lock_guard lock(debugOutputMutex);
    return std::exchange(GetDebugOutputSink(), std::move(sink));
}

} // namespace QV::Platform
