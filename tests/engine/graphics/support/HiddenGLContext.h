#pragma once

struct GLFWwindow;

namespace QV::Testing
{

/// An invisible window whose OpenGL context is current while this lives. Throws when there is no display.
class HiddenGLContext
{
public:
    static constexpr int Width = 1920;
    static constexpr int Height = 1080;

    HiddenGLContext();
    ~HiddenGLContext();
    HiddenGLContext(const HiddenGLContext&) = delete;
    HiddenGLContext& operator=(const HiddenGLContext&) = delete;

private:
    GLFWwindow* window = nullptr;
};

} // namespace QV::Testing
