#include "engine/framework/GameWindowGLFW.h"

#include "engine/core/Services.h"
#include "engine/core/TaskManager.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/framework/KeyTranslation.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace QV
{

namespace
{

struct MouseButton
{
    int glfwButton;
    int bit;
    int downId;
    int upId;
};

constexpr MouseButton MouseButtons[] = {
    {GLFW_MOUSE_BUTTON_LEFT, MouseMessageData::LeftButton, MessageId::MouseLeftDown, MessageId::MouseLeftUp},
    {GLFW_MOUSE_BUTTON_RIGHT, MouseMessageData::RightButton, MessageId::MouseRightDown, MessageId::MouseRightUp},
    {GLFW_MOUSE_BUTTON_MIDDLE, MouseMessageData::MiddleButton, MessageId::MouseMiddleDown, MessageId::MouseMiddleUp},
};

void SetBit(int& bits, int bit, bool set)
{
    bits = set ? bits | bit : bits & ~bit;
}

} // namespace

void GameWindowGLFW::OnKey(int key, int /*scanCode*/, int action, int modifiers)
{
    const KeyCode code = TranslateKey(key);
    const bool down = action != GLFW_RELEASE;
    if (down && code != KeyCode::None)
        heldKeys.insert(code);
    else
        heldKeys.erase(code);

    const char32_t character = GetKeyCharacter(key, modifiers & GLFW_MOD_SHIFT);
    const auto data = std::make_shared<KeyboardMessageData>(character, code, action == GLFW_REPEAT);
    sender.SendMessage(Message(down ? MessageId::KeyDown : MessageId::KeyUp, data));
    SetModifierBits(modifiers);

    if (code == KeyCode::Escape && action == GLFW_PRESS)
        sender.SendMessage(Message(MessageId::BackRequested));
}

void GameWindowGLFW::OnCharacter(unsigned codePoint)
{
    sender.SendMessage(Message(MessageId::Character, std::make_shared<KeyboardMessageData>(codePoint)));
}

void GameWindowGLFW::OnMouseButton(int button, int action, int modifiers)
{
    SetModifierBits(modifiers);
    for (const MouseButton& known : MouseButtons)
    {
        if (known.glfwButton == button)
        {
            SetBit(buttons, known.bit, action == GLFW_PRESS);
            SendMouseMessage(action == GLFW_PRESS ? known.downId : known.upId);
        }
    }
}

void GameWindowGLFW::OnCursorPosition(double x, double y)
{
    cursorPosition = {static_cast<float>(x), static_cast<float>(y)};
    SendMouseMessage(MessageId::MouseMove);
}

void GameWindowGLFW::OnScroll(double /*offsetX*/, double offsetY)
{
    const PointF offset(0, static_cast<float>(offsetY));
    sender.SendMessage(Message(MessageId::MouseWheel, std::make_shared<ScrollMessageData>(offset)));
}

void GameWindowGLFW::OnFocus(int focused)
{
    active = focused || fullScreen;
    sender.SendMessage(Message::WithValue(MessageId::ActiveChanged, active));
}

void GameWindowGLFW::OnIconify(int value)
{
    iconified = value;
    sender.SendMessage(Message::WithValue(MessageId::IconifiedChanged, iconified));
    if (!iconified)
        sender.SendMessage(Message(MessageId::WindowResized));
}

void GameWindowGLFW::OnPosition(int x, int y)
{
    bounds.x = x;
    bounds.y = y;
    if (!fullScreen)
        windowedBounds = bounds;
    ReadClientSize();
}

void GameWindowGLFW::OnSize(int width, int height)
{
    if (width == 0 && height == 0)
        return;
    if (!fullScreen && glfwGetWindowAttrib(window, GLFW_MAXIMIZED))
    {
        SetFullScreen(true);
        return;
    }

    bounds.width = width;
    bounds.height = height;
    if (!fullScreen)
        windowedBounds = bounds;
    ReadClientSize();
    UpdateUnitSize();
    sender.SendMessage(Message(MessageId::WindowResized));

    // A frame right away lets the picture follow the window's edge.
    if (TaskManager* tasks = GetServices().taskManager; tasks && !tasks->IsRunningTasks())
    {
        resizing = true;
        tasks->Frame();
        resizing = false;
    }
}

void GameWindowGLFW::OnClose()
{
    SetIconified(false);

    const auto request = std::make_shared<CancelMessage>();
    sender.SendMessage(Message(MessageId::CloseRequested, request), Delivery::Immediate);
    if (request->cancelled)
        return;

    Hide();
    if (onClosed)
        onClosed();
}

void GameWindowGLFW::SetModifierBits(int modifiers)
{
    SetBit(buttons, MouseMessageData::Shift, modifiers & GLFW_MOD_SHIFT);
    SetBit(buttons, MouseMessageData::Control, modifiers & GLFW_MOD_CONTROL);
    SetBit(buttons, MouseMessageData::Alt, modifiers & GLFW_MOD_ALT);
}

void GameWindowGLFW::SendMouseMessage(int id)
{
    const auto data = std::make_shared<MouseMessageData>(GetMousePosition(), buttons);
    sender.SendMessage(Message(id, data), Delivery::Immediate);
}

} // namespace QV
