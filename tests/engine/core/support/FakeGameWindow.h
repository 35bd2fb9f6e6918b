#pragma once

#include "engine/core/iGameWindow.h"
#include "tests/engine/core/support/ScopedService.h"

#include <set>

namespace QV::Testing
{

/// The application's window while it lives: no picture, and state that a test sets and reads.
class FakeGameWindow : public iGameWindow
{
public:
    int GetWidth() const override { return pixels.x; }
    int GetHeight() const override { return pixels.y; }
    int GetClientWidth() const override { return pixels.x; }
    int GetClientHeight() const override { return pixels.y; }
    float GetUnitWidth() const override { return units.x; }
    float GetUnitHeight() const override { return units.y; }
    int GetBuiltForWidth() const override { return builtFor.x; }
    int GetBuiltForHeight() const override { return builtFor.y; }
    float GetPixelsPerUnit() const override { return static_cast<float>(pixels.y) / units.y; }
    bool IsFullScreen() const override { return fullScreen; }
    bool IsIconified() const override { return iconified; }
    bool IsActive() const override { return active; }
    void SetIconified(bool value) override { iconified = value; }
    void SetCursor(int cursorId) override { cursor = cursorId; }
    int GetCursor() const override { return cursor; }
    PointF GetMousePosition() const override { return mouse; }
    bool IsKeyDown(KeyCode key) const override { return heldKeys.contains(key); }
    utf8string GetClipboardText() const override { return clipboard; }
    void SetClipboardText(const utf8string& text) override { clipboard = text; }
    void SwapAndPoll() override { ++framesShown; }

    PointI pixels{1024, 768};
    PointF units{1024, 768};
    PointI builtFor{1024, 768};
    bool fullScreen = false;
    bool iconified = false;
    bool active = true;
    int cursor = 0;
    PointF mouse;
    std::set<KeyCode> heldKeys;
    utf8string clipboard;
    int framesShown = 0;

private:
    ScopedService<iGameWindow> entry{&Services::window, this};
};

} // namespace QV::Testing
