#include "engine/platform/Screen.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace QV
{

namespace
{

GLFWvidmode GetPrimaryMode()
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? *mode : GLFWvidmode{};
}

} // namespace

int GetScreenWidth()
{
    return GetPrimaryMode().width;
}

int GetScreenHeight()
{
    return GetPrimaryMode().height;
}

int GetDisplayBitsPerPixel()
{
    const GLFWvidmode mode = GetPrimaryMode();
    return mode.redBits + mode.greenBits + mode.blueBits;
}

ScreenArea GetScreenWorkArea()
{
    ScreenArea area;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
        glfwGetMonitorWorkarea(monitor, &area.x, &area.y, &area.width, &area.height);
    return area;
}

} // namespace QV
