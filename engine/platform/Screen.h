#pragma once

// The primary screen, in pixels. Everything is 0 until GLFW has been initialised.

namespace QV
{

struct ScreenArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

int GetScreenWidth();
int GetScreenHeight();
int GetDisplayBitsPerPixel();
/// The screen without its task bars.
ScreenArea GetScreenWorkArea();

} // namespace QV
