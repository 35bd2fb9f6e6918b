#pragma once

#include "engine/core/geometry/Rectangle.h"
#include "engine/core/text/utf8string.h"

// What the game asks of the desktop. Nothing here fails: without a window or an application the answer is neutral.
// Facts about the machine are in engine/platform/SystemInfo.h, and the clocks in engine/platform/Clock.h.

namespace QV
{

class iGameWindow;

/// The primary screen without its task bars, in pixels.
RectI GetWorkArea();

/// The arguments after the program's name.
QVVector<utf8string> GetCommandLineArguments();

/// Opens a file or an address in the user's own application and then minimises a full-screen window. When no opener
/// can be started, the window stays as it is and the reason is logged. Returns whether the opener was started.
bool ShellOpen(iGameWindow* window, const utf8string& fileOrAddress, const utf8string& folder = {});

enum class MessageBoxStyle
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    AbortRetryIgnore,
};

/// Scripts see these numbers.
enum class MessageBoxAnswer
{
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
    Abort = 5,
    Retry = 6,
    Ignore = 202,
};

/// Prints the text on the debugger output and answers with the style's default, its first button. It never blocks.
MessageBoxAnswer ShowMessageBox(const utf8string& text, const utf8string& caption,
                                MessageBoxStyle style = MessageBoxStyle::Ok);

/// Queues the quit request.
void RequestQuit();

/// These three use the application's window. The position is in game units.
PointF GetMousePosition();
utf8string GetClipboardText();
void SetClipboardText(const utf8string& text);

} // namespace QV
