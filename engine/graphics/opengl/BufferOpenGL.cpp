#include "engine/graphics/opengl/BufferOpenGL.h"

#include <GL/glew.h>

namespace QV
{

BufferOpenGL::BufferOpenGL(unsigned framebuffer, int width, int height)
    : framebuffer(framebuffer), width(width), height(height)
{
}

void BufferOpenGL::BeginRender()
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace QV
