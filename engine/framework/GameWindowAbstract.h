#pragma once

#include "engine/core/geometry/Rectangle.h"
#include "engine/core/iGameWindow.h"

namespace QV
{

class MessageSender;

/// The game window without a window system: its state, and the arithmetic between pixels and game units.
///
/// One side of the screen keeps its length in units (the width when the content was built for a width, else the
/// height); the other follows the window's shape.
class GameWindowAbstract : public iGameWindow
{
public:
    explicit GameWindowAbstract(MessageSender& sender) : sender(sender) {}

    virtual void DestroyWindow() = 0;
    virtual void Hide() {}
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual void CenterOnMonitor() = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetTitle(const utf8string& title) = 0;
    virtual void PollEvents() {}
    /// The client size as the window system has it now.
    virtual int QueryClientWidth() const { return 0; }
    virtual int QueryClientHeight() const { return 0; }

    /// A side given as 0 follows from the window's shape.
    void SetUnitSize(float width, float height);
    void SetBuiltForSize(int width, int height);
    /// Beyond these ratios of width to height the picture stops growing.
    void SetAspectLimits(float minimum, float maximum);

    /// No frame runs and nothing is drawn while the window is suspended.
    bool IsSuspended() const override { return suspended; }
    void SetSuspended(bool value) { suspended = value; }
    void SetActive(bool value) { active = value; }

    int GetX() const { return bounds.x; }
    int GetY() const { return bounds.y; }
    float GetMinAspectRatio() const { return minAspectRatio; }
    float GetMaxAspectRatio() const { return maxAspectRatio; }
    float GetDisplayScale() const { return 1; }
    const utf8string& GetTitle() const { return title; }

    int GetWidth() const override { return bounds.width; }
    int GetHeight() const override { return bounds.height; }
    int GetClientWidth() const override { return clientSize.x; }
    int GetClientHeight() const override { return clientSize.y; }
    float GetUnitWidth() const override { return unitSize.x; }
    float GetUnitHeight() const override { return unitSize.y; }
    int GetBuiltForWidth() const override { return builtForSize.x; }
    int GetBuiltForHeight() const override { return builtForSize.y; }
    float GetPixelsPerUnit() const override;
    bool IsFullScreen() const override { return fullScreen; }
    bool IsIconified() const override { return iconified; }
    bool IsActive() const override { return active; }
    PointF GetMousePosition() const override;

protected:
    /// Derives the free side of the screen from the window's shape.
    void UpdateUnitSize();

    MessageSender& sender;
    utf8string title = "<not set>";
    RectI bounds{0, 0, 1024, 768};
    PointI clientSize{1024, 768};
    /// In the window's own coordinates.
    PointF cursorPosition;
    bool fullScreen = false;
    bool iconified = false;
    bool active = true;

private:
    PointF unitSize{2048, 1536};
    PointI builtForSize{2048, 1536};
    float minAspectRatio = 0;
    float maxAspectRatio = 0;
    bool fitByWidth = false;
    bool suspended = false;
};

/// The window size for a requested one: doubled where there is room, then shrunk to fit, keeping its shape.
PointI FitWindowSize(PointI requested, PointI available);

/// How far a window manager's frame reaches beyond the client area on each side, in pixels.
struct FrameExtents
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// Where a client area goes so that the window, frame included, lies inside the work area: moved no further than it
/// must, and first shrunk to its own shape when it is too large.
RectI PlaceInsideWorkArea(RectI client, RectI workArea, FrameExtents frame);

/// The shape that a window of this client size keeps: its own in lowest terms, between 4:3 and 16:9.
PointI GetFixedAspectRatio(PointI clientSize);

} // namespace QV
