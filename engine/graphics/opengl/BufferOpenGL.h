#pragma once

#include "engine/graphics/iRenderTarget.h"

namespace QV
{

/// The window's back buffer as a render target. Its framebuffer belongs to the window.
class BufferOpenGL : public iRenderTarget
{
public:
    BufferOpenGL(unsigned framebuffer, int width, int height);

    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    void BeginRender() override;

private:
    unsigned framebuffer;
    int width;
    int height;
};

} // namespace QV
