#include "tests/engine/graphics/support/HiddenGLContext.h"

#include <GLFW/glfw3.h>

#include <stdexcept>

namespace QV::Testing
{

// GLFW stays initialised: loading the driver takes longer than most tests do.
HiddenGLContext::HiddenGLContext()
{
    if (glfwInit())
    {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(Width, Height, "Morsella tests", nullptr, nullptr);
        glfwDefaultWindowHints();
    }
    if (!window)
        throw std::runtime_error("no OpenGL window: run the tests on a display, or under xvfb-run");
    glfwMakeContextCurrent(window);
}

HiddenGLContext::~HiddenGLContext()
{
    glfwDestroyWindow(window);
}

} // namespace QV::Testing
