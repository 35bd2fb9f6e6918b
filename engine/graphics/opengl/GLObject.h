#pragma once

#include <memory>

namespace QV
{

class Renderer;

/// Owns one OpenGL texture or framebuffer name. The name is deleted with this object, unless the renderer has gone
/// by then: the context may have gone with it, and a later context may use the same name for something else.
class GLObject
{
public:
    enum class Kind
    {
        Texture,
        Framebuffer,
    };

    GLObject(Kind kind, const Renderer& renderer);
    ~GLObject();
    GLObject(const GLObject&) = delete;
    GLObject& operator=(const GLObject&) = delete;

    unsigned GetName() const { return name; }

private:
    Kind kind;
    unsigned name = 0;
    std::weak_ptr<const void> rendererLifetime;
};

} // namespace QV
