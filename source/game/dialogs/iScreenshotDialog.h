#pragma once

#include "engine/core/text/utf8string.h"

/// What a moment asks of the dialog "screenshot_preview".
class iScreenshotDialog
{
public:
    virtual ~iScreenshotDialog() = default;

    /// Captures the screen now, and opens the dialog on the current scene.
    virtual void ShowWithScreenshot(const QV::utf8string& kind, const QV::utf8string& item,
                                    const QV::utf8string& message, const QV::utf8string& shareId) = 0;
};
