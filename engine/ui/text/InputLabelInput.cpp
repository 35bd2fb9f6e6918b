// How the field answers the keyboard and the mouse.

#include "engine/ui/text/InputLabel.h"

#include "engine/core/SystemServices.h"
#include "engine/core/messages/MessageData.h"

namespace QV
{

void InputLabel::ResetInputState()
{
    heldKeys.reset();
    dragging = false;
    cursorRequest.Release();
}

bool InputLabel::OnKeyDown(const KeyboardMessageData& key)
{
    if (!focused)
        return false;

    const SmartPtr<InputLabel> self(this);
    MarkHeld(key.keyCode, true);
    if (key.control)
        RunShortcut(key.character);
    ProcessHeldKeys(key.shift);
    return true;
}

bool InputLabel::OnKeyUp(const KeyboardMessageData& key)
{
    if (!focused)
        return false;

    switch (key.keyCode)
    {
    case KeyCode::Tab:
        EndEditing("onTab");
        return true;
    case KeyCode::Return:
        EndEditing("onReturn");
        return true;
    case KeyCode::Escape:
        cursorRequest.Release();
        EndEditing("onEscape");
        return true;
    case KeyCode::Home:
        MoveCaret(0, key.shift, true);
        return true;
    case KeyCode::End:
        MoveCaret(text.Length(), key.shift, true);
        return true;
    default:
        return MarkHeld(key.keyCode, false);
    }
}

bool InputLabel::OnChar(const KeyboardMessageData& key)
{
    if (!focused)
        return false;

    if (key.keyCode != KeyCode::Backspace && key.keyCode != KeyCode::Control && key.keyCode != KeyCode::Escape)
        InsertChar(key.character);
    return true;
}

bool InputLabel::MarkHeld(KeyCode key, bool held)
{
    const auto found = std::ranges::find(RepeatingKeys, key);
    if (found == RepeatingKeys.end())
        return false;

    heldKeys[found - RepeatingKeys.begin()] = held;
    return true;
}

void InputLabel::ProcessHeldKeys(bool shift)
{
    for (size_t index = 0; index < RepeatingKeys.size(); ++index)
    {
        if (!heldKeys[index])
            continue;

        const KeyCode key = RepeatingKeys[index];
        if (key == KeyCode::Left || key == KeyCode::Right)
            MoveCaret(key == KeyCode::Left ? caret - 1 : caret + 1, shift, true);
        else
            DeleteChar(key == KeyCode::Backspace);
        return;
    }
}

void InputLabel::RunShortcut(char32_t letter)
{
    switch (letter)
    {
    case 'A':
    case 'a':
        SelectAll();
        break;
    case 'C':
    case 'c':
        CopySelection();
        break;
    case 'V':
    case 'v':
        InsertText(GetClipboardText());
        break;
    case 'X':
    case 'x':
        if (selection.IsEmpty())
            SelectAll();
        CopySelection();
        InsertText({});
        break;
    default:
        break;
    }
}

void InputLabel::CopySelection() const
{
    if (!rules.password)
        SetClipboardText(selection.IsEmpty() ? text : GetSelectedText());
}

void InputLabel::EndEditing(const char* hook)
{
    SetFocused(false);
    CallLuaHandler(hook);
}

bool InputLabel::OnMouseLeftDown(const MouseMessageData& mouse)
{
    SetFocused(IsInside(mouse.x, mouse.y));
    if (focused)
    {
        MoveCaret(GetCharIndexAt(mouse), (mouse.buttons & MouseMessageData::Shift) != 0, true);
        dragging = true;
    }
    cursorRequest.SetActive(focused && !IsObsolete());
    return false;
}

bool InputLabel::OnMouseMove(const MouseMessageData& mouse)
{
    const bool isSelecting = focused && dragging;
    if (isSelecting)
        MoveCaret(GetCharIndexAt(mouse), true, false);
    cursorRequest.SetActive(!IsObsolete() && (isSelecting || IsInside(mouse.x, mouse.y)));
    return false;
}

bool InputLabel::OnMouseLeftUp(const MouseMessageData& mouse)
{
    if (focused && dragging)
        MoveCaret(GetCharIndexAt(mouse), true, false);
    else if (focused && !IsInside(mouse.x, mouse.y))
        SetFocused(false);
    dragging = false;
    return false;
}

} // namespace QV
