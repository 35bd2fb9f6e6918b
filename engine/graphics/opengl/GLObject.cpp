#include "engine/graphics/opengl/GLObject.h"

#include "engine/graphics/Renderer.h"

#include <GL/glew.h>

namespace QV
{

GLObject::GLObject(Kind kind, const Renderer& renderer) : kind(kind), rendererLifetime(renderer.GetLifetime())
{
    if (kind == Kind::Texture)
        glGenTextures(1, &name);
    else
        glGenFramebuffers(1, &name);
}

GLObject::~GLObject()
{
    if (rendererLifetime.expired())
        return;

    if (kind == Kind::Texture)
        glDeleteTextures(1, &name);
    else
        glDeleteFramebuffers(1, &name);
}

} // namespace QV
