#pragma once

#include "engine/graphics/iRenderTarget.h"
#include "engine/graphics/opengl/ImageDataOpenGLES2.h"

namespace QV
{

/// An image that can be drawn into. A pass draws over what the image holds, and leaves the result both in the
/// texture and in the pixel memory.
class ImageDataBufferOpenGLES2 : public ImageDataOpenGLES2, public iRenderTarget
{
public:
    using ImageDataOpenGLES2::ImageDataOpenGLES2;

    int GetWidth() const override { return ImageData::GetWidth(); }
    int GetHeight() const override { return ImageData::GetHeight(); }
    bool IsValid() const override;
    void BeginRender() override;
    void EndRender() override;

private:
    std::optional<GLObject> framebuffer;
    int outerFramebuffer = 0;
};

} // namespace QV
