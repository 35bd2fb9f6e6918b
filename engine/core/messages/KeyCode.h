#pragma once

namespace QV
{

/// The keys that input messages tell apart. Letters and digits are None and come as characters.
/// Scripts see these numbers, so they are fixed.
enum class KeyCode
{
    None = 0,
    Backspace,
    Tab,
    Insert,
    Delete,
    Return,
    Shift,
    LeftShift,
    RightShift,
    Control,
    LeftControl,
    RightControl,
    Alt,
    LeftAlt,
    RightAlt,
    Pause,
    Escape,
    Space,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    PageDown,
    PageUp,
    Windows,
    LeftWindows,
    RightWindows,
    Menu,
    CapsLock,
    NumLock,
    ScrollLock,
    NumPad0 = 33,
    NumPad9 = 42,
    NumPadMultiply,
    NumPadAdd,
    NumPadSeparator,
    NumPadSubtract,
    NumPadDecimal,
    NumPadDivide,
    Plus,
    Comma,
    Minus,
    Period,
    F1 = 53,
    F24 = 76,
    SecondReturn = 79,
};

/// The character that the key types; 0 when it has none.
char32_t KeyCodeToChar(KeyCode key);

/// Whether the key is held now; Shift, Control and Alt stand for either side. False without a window.
bool IsKeyDown(KeyCode key);

} // namespace QV
