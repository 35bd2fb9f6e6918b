#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// This process and its surroundings.

namespace QV::Platform
{

std::string GetExecutablePath();
/// With the program's name first.
std::vector<std::string> GetCommandLine();

/// The user's folders by the XDG conventions, without a trailing "/" and not created; empty when unknown.
std::string GetUserDataDir();
std::string GetDesktopDir();
std::string GetTempDir();

/// Hands a file or an address to the desktop's opener, started in `folder` unless that is empty. No shell is involved,
/// and the call does not wait. Gives the empty text when the opener was started, else why it was not.
std::string OpenWithDesktop(const std::string& fileOrAddress, const std::string& folder);

/// The debugger output is standard error. Safe on any thread.
void WriteDebugOutput(std::string_view text);

using DebugOutputSink = std::function<void(std::string_view)>;
/// Diverts the debugger output, or with an empty sink restores it. Returns the sink that was in use.
DebugOutputSink SetDebugOutputSink(DebugOutputSink sink);

} // namespace QV::Platform
