#pragma once

#include "engine/core/geometry/Point.h"
#include "engine/core/messages/KeyCode.h"
#include "engine/core/text/utf8string.h"

namespace QV
{

/// What the layers below the framework ask of the game window, through `GetServices().window`.
class iGameWindow
{
public:
    virtual ~iGameWindow() = default;

    /// The window's size in pixels.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// The size in pixels of what is drawn into.
    virtual int GetClientWidth() const = 0;
    virtual int GetClientHeight() const = 0;
    /// The size of the screen in game units, in which nodes are placed.
    virtual float GetUnitWidth() const = 0;
    virtual float GetUnitHeight() const = 0;
    /// The screen size that the content was made for.
    virtual int GetBuiltForWidth() const = 0;
    virtual int GetBuiltForHeight() const = 0;
    /// The drawing scale: client pixels per game unit.
    virtual float GetPixelsPerUnit() const = 0;

    virtual bool IsFullScreen() const = 0;
    virtual bool IsIconified() const = 0;
    virtual bool IsActive() const = 0;
    /// Nothing is drawn while the window is suspended.
    virtual bool IsSuspended() const { return false; }
    /// True during the frames that are run from inside a change of size.
    virtual bool IsResizing() const { return false; }
    virtual void SetIconified(bool iconified) = 0;

    /// 0 arrow, 1 and 2 hand, 3 I-beam.
    virtual void SetCursor(int cursorId) = 0;
    virtual int GetCursor() const = 0;

    /// In game units.
    virtual PointF GetMousePosition() const = 0;
    /// Whether this one physical key is held. QV::IsKeyDown also knows the codes that stand for either of two keys.
    virtual bool IsKeyDown(KeyCode key) const = 0;
    virtual utf8string GetClipboardText() const = 0;
    virtual void SetClipboardText(const utf8string& text) = 0;

    /// Shows the finished frame.
    virtual void SwapAndPoll() = 0;
};

} // namespace QV
