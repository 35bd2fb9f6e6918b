#pragma once

#include "engine/framework/GameWindowAbstract.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

struct GLFWcursor;
struct GLFWmonitor;
struct GLFWwindow;

namespace QV
{

/// The program's one window and its OpenGL context. It turns the window system's events into messages: those of the
/// mouse and the close request at once, all others queued. GLFW is initialised before it and ends with it.
class GameWindowGLFW : public GameWindowAbstract
{
public:
    explicit GameWindowGLFW(MessageSender& sender);
    ~GameWindowGLFW() override;

    bool Create();
    void DestroyWindow() override;
    void Hide() override;
    /// Makes a new window and context that share the old textures. When that fails, the window stays as it is.
    void SetFullScreen(bool value) override;
    void SetIconified(bool value) override;
    void CenterOnMonitor() override;
    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override;
    void SetTitle(const utf8string& value) override;
    int QueryClientWidth() const override;
    int QueryClientHeight() const override;
    void SwapAndPoll() override;
    void PollEvents() override;
    bool IsResizing() const override { return resizing; }

    void SetCursor(int id) override;
    int GetCursor() const override { return cursorId; }
    bool IsKeyDown(KeyCode key) const override { return heldKeys.contains(key); }
    utf8string GetClipboardText() const override;
    void SetClipboardText(const utf8string& text) override;

    GLFWwindow* GetHandle() const { return window; }

    // The window system's events, with GLFW's arguments.
    void OnKey(int key, int scanCode, int action, int modifiers);
    void OnCharacter(unsigned codePoint);
    void OnMouseButton(int button, int action, int modifiers);
    void OnCursorPosition(double x, double y);
    void OnScroll(double offsetX, double offsetY);
    void OnFocus(int focused);
    void OnIconify(int value);
    void OnPosition(int x, int y);
    void OnSize(int width, int height);
    void OnClose();

    /// Runs when the window closes because nobody vetoed the request.
    std::function<void()> onClosed;

private:
    void SetWindowHints();
    void CreateWindowContext();
    void InstallCallbacks();
    bool ReplaceWindow(GLFWmonitor* monitor, PointI size);
    GLFWmonitor* FindNearestMonitor() const;
    /// Windowed, keeps the window and its frame inside the work area of its monitor, shrunk when it must be.
    void FitIntoWorkArea();
    void ReadClientSize();
    void SetModifierBits(int modifiers);
    void SendMouseMessage(int id);

    GLFWwindow* window = nullptr;
    /// Where the window returns to from full screen.
    RectI windowedBounds{0, 0, 1024, 768};
    std::map<int, GLFWcursor*> cursors;
    int cursorId = 0;
    int buttons = 0;
    std::set<KeyCode> heldKeys;
    bool polling = false;
    bool resizing = false;
    /// GLFW forbids destroying a window from its callbacks, so a switch asked for there waits for the poll's end.
    std::optional<bool> pendingFullScreen;
};

struct GameWindowSettings
{
    utf8string title;
    PointI size;
    PointI unitSize;
    PointI builtForSize;
    bool fullScreen = false;
};

/// Empty, after a message box, when there is no OpenGL window to be had.
std::unique_ptr<GameWindowGLFW> CreateGameWindow(MessageSender& sender, const GameWindowSettings& settings);

} // namespace QV
