#pragma once

#include "engine/core/text/utf8string.h"

namespace QV
{
class Dialog;
}

/// A scene that dresses up the pictures which moments take of it: the decoration room.
class iScreenshotScene
{
public:
    virtual ~iScreenshotScene() = default;

    virtual void SetBrandingVisible(bool shown) = 0;
    /// May be empty.
    virtual QV::utf8string GetScreenshotTitle() const = 0;
    /// The dialog that now shows the picture.
    virtual void SetScreenshotPreview(QV::Dialog* preview) = 0;
};
