#include "engine/core/SystemServices.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/platform/Process.h"
#include "engine/platform/Screen.h"

namespace QV
{

RectI GetWorkArea()
{
    const ScreenArea area = GetScreenWorkArea();
    return {area.x, area.y, area.width, area.height};
}

QVVector<utf8string> GetCommandLineArguments()
{
    const std::vector<std::string> commandLine = Platform::GetCommandLine();
    return commandLine.empty() ? QVVector<utf8string>()
                               : QVVector<utf8string>(commandLine.begin() + 1, commandLine.end());
}

bool ShellOpen(iGameWindow* window, const utf8string& fileOrAddress, const utf8string& folder)
{
    const std::string failure = Platform::OpenWithDesktop(fileOrAddress.str(), folder.str());
    if (!failure.empty())
    {
        // Minimised, the game would leave the player before a desktop that shows nothing.
        QV_LOG_WARNING("Couldn't open '%s' on the desktop: %s", fileOrAddress.c_str(), failure.c_str());
        return false;
    }
    // The page opens over the desktop, which a full-screen window would hide.
    if (window && window->IsFullScreen())
        window->SetIconified(true);
    return true;
}

MessageBoxAnswer ShowMessageBox(const utf8string& text, const utf8string& caption, MessageBoxStyle style)
{
    utf8string line = (caption.empty() ? caption : caption + ": ") + text;
    line.Replace("\n\n", " ");
    line.Replace("\n", " ");
    DebugOutput(line + "\n");

    if (style == MessageBoxStyle::YesNo || style == MessageBoxStyle::YesNoCancel)
        return MessageBoxAnswer::Yes;
    return style == MessageBoxStyle::AbortRetryIgnore ? MessageBoxAnswer::Abort : MessageBoxAnswer::Ok;
}

void RequestQuit()
{
    SendAppMessage(Message::WithValue(MessageId::QuitRequested, true));
}

PointF GetMousePosition()
{
    const iGameWindow* window = GetServices().window;
    return window ? window->GetMousePosition() : PointF();
}

utf8string GetClipboardText()
{
    const iGameWindow* window = GetServices().window;
    return window ? window->GetClipboardText() : utf8string();
}

void SetClipboardText(const utf8string& text)
{
    if (iGameWindow* window = GetServices().window)
        window->SetClipboardText(text);
}

} // namespace QV
