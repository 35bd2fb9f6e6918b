#include "engine/core/messages/KeyCode.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"

#include <utility>

namespace QV
{

namespace
{

constexpr std::pair<KeyCode, char32_t> Characters[] = {
    {KeyCode::Backspace, '\b'},     {KeyCode::Tab, '\t'},          {KeyCode::Delete, 0x7F},
    {KeyCode::Return, '\n'},        {KeyCode::Escape, 0x1B},       {KeyCode::Space, ' '},
    {KeyCode::NumPadMultiply, '*'}, {KeyCode::NumPadAdd, '+'},     {KeyCode::NumPadSeparator, '\n'},
    {KeyCode::NumPadSubtract, '-'}, {KeyCode::NumPadDecimal, '.'}, {KeyCode::NumPadDivide, '/'},
    {KeyCode::Plus, '+'},           {KeyCode::Comma, ','},         {KeyCode::Minus, '-'},
    {KeyCode::Period, '.'},
};

// A code, and a physical key that also counts for it.
constexpr std::pair<KeyCode, KeyCode> Aliases[] = {
    {KeyCode::Shift, KeyCode::LeftShift},     {KeyCode::Shift, KeyCode::RightShift},
    {KeyCode::Control, KeyCode::LeftControl}, {KeyCode::Control, KeyCode::RightControl},
    {KeyCode::Alt, KeyCode::LeftAlt},         {KeyCode::Alt, KeyCode::RightAlt},
    {KeyCode::Windows, KeyCode::LeftWindows}, {KeyCode::SecondReturn, KeyCode::Return},
};

} // namespace

char32_t KeyCodeToChar(KeyCode key)
{
    if (key >= KeyCode::NumPad0 && key <= KeyCode::NumPad9)
        return U'0' + static_cast<int>(key) - static_cast<int>(KeyCode::NumPad0);

    for (const auto& [code, character] : Characters)
    {
        if (code == key)
            return character;
    }
    return 0;
}

bool IsKeyDown(KeyCode key)
{
    const iGameWindow* window = GetServices().window;
    if (!window || key == KeyCode::None)
        return false;

    for (const auto& [code, physicalKey] : Aliases)
    {
        if (code == key && window->IsKeyDown(physicalKey))
            return true;
    }
    return window->IsKeyDown(key);
}

} // namespace QV
