#pragma once

#include "engine/core/messages/KeyCode.h"

// From GLFW's keys to the engine's.
namespace QV
{

/// None for letters, digits and every other key without a code.
KeyCode TranslateKey(int glfwKey);

/// The character printed on the key of a US keyboard; 0 for a key that has none.
char32_t GetKeyCharacter(int glfwKey, bool shift);

} // namespace QV
