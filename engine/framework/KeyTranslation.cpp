#include "engine/framework/KeyTranslation.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string_view>
#include <utility>

namespace QV
{

namespace
{

constexpr std::pair<int, KeyCode> KeyCodes[] = {
    {GLFW_KEY_SPACE, KeyCode::Space},
    {GLFW_KEY_MINUS, KeyCode::Minus},
    {GLFW_KEY_EQUAL, KeyCode::Period},
    {GLFW_KEY_ESCAPE, KeyCode::Escape},
    {GLFW_KEY_ENTER, KeyCode::Return},
    {GLFW_KEY_KP_ENTER, KeyCode::Return},
    {GLFW_KEY_TAB, KeyCode::Tab},
    {GLFW_KEY_BACKSPACE, KeyCode::Backspace},
    {GLFW_KEY_INSERT, KeyCode::Insert},
    {GLFW_KEY_DELETE, KeyCode::Delete},
    {GLFW_KEY_RIGHT, KeyCode::Right},
    {GLFW_KEY_LEFT, KeyCode::Left},
    {GLFW_KEY_DOWN, KeyCode::Down},
    {GLFW_KEY_UP, KeyCode::Up},
    {GLFW_KEY_PAGE_UP, KeyCode::PageUp},
    {GLFW_KEY_PAGE_DOWN, KeyCode::PageDown},
    {GLFW_KEY_HOME, KeyCode::Home},
    {GLFW_KEY_END, KeyCode::End},
    {GLFW_KEY_CAPS_LOCK, KeyCode::CapsLock},
    {GLFW_KEY_SCROLL_LOCK, KeyCode::ScrollLock},
    {GLFW_KEY_NUM_LOCK, KeyCode::NumLock},
    {GLFW_KEY_PAUSE, KeyCode::Pause},
    {GLFW_KEY_KP_DECIMAL, KeyCode::NumPadDecimal},
    {GLFW_KEY_KP_DIVIDE, KeyCode::NumPadDivide},
    {GLFW_KEY_KP_MULTIPLY, KeyCode::NumPadMultiply},
    {GLFW_KEY_KP_SUBTRACT, KeyCode::NumPadSubtract},
    {GLFW_KEY_KP_ADD, KeyCode::NumPadAdd},
    {GLFW_KEY_LEFT_SHIFT, KeyCode::LeftShift},
    {GLFW_KEY_LEFT_CONTROL, KeyCode::LeftControl},
    {GLFW_KEY_LEFT_ALT, KeyCode::LeftAlt},
    {GLFW_KEY_LEFT_SUPER, KeyCode::LeftWindows},
    {GLFW_KEY_RIGHT_SHIFT, KeyCode::RightShift},
    {GLFW_KEY_RIGHT_CONTROL, KeyCode::RightControl},
    {GLFW_KEY_RIGHT_ALT, KeyCode::RightAlt},
    {GLFW_KEY_RIGHT_SUPER, KeyCode::RightWindows},
    {GLFW_KEY_MENU, KeyCode::Menu},
};

/// The window numbers the function keys from one above KeyCode::F1, and scripts' fire keys go by that.
constexpr int FirstFunctionKeyCode = 54;

/// What Shift makes of the keys "," to "9".
constexpr std::string_view ShiftedCharacters = "<_>?)!@#$%^&*(";

} // namespace

KeyCode TranslateKey(int glfwKey)
{
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F24)
        return static_cast<KeyCode>(FirstFunctionKeyCode + glfwKey - GLFW_KEY_F1);
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::NumPad0) + glfwKey - GLFW_KEY_KP_0);

    for (const auto& [key, code] : KeyCodes)
    {
        if (key == glfwKey)
            return code;
    }
    return KeyCode::None;
}

char32_t GetKeyCharacter(int glfwKey, bool shift)
{
    if (glfwKey < GLFW_KEY_SPACE || glfwKey > GLFW_KEY_GRAVE_ACCENT)
        return 0;
    if (!shift && glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return U'a' + (glfwKey - GLFW_KEY_A);
    if (shift && glfwKey >= GLFW_KEY_COMMA && glfwKey <= GLFW_KEY_9)
        return ShiftedCharacters[glfwKey - GLFW_KEY_COMMA];
    return glfwKey;
}

} // namespace QV
