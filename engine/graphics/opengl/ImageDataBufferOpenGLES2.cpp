#include "engine/graphics/opengl/ImageDataBufferOpenGLES2.h"

#include "engine/graphics/Renderer.h"

#include <GL/glew.h>

namespace QV
{

bool ImageDataBufferOpenGLES2::IsValid() const
{
    return GetRenderer() && GetRenderer()->IsDeviceReady() && !IsCompressedFormat(GetFormat());
}

void ImageDataBufferOpenGLES2::BeginRender()
{
    Upload();
    if (!framebuffer)
        framebuffer.emplace(GLObject::Kind::Framebuffer, *GetRenderer());

    // Attached on every pass, because releasing the texture gives it a new name.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outerFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->GetName());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureName(), 0);
}

void ImageDataBufferOpenGLES2::EndRender()
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outerFramebuffer));
    ReadBackTexture();
}

} // namespace QV
