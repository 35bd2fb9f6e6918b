#pragma once

#include "engine/core/Interface.h"
#include "engine/core/geometry/Point.h"
#include "engine/core/messages/KeyCode.h"
#include "engine/core/text/utf8string.h"

// What messages carry.

namespace QV
{

template <class T>
struct TemplateMessageData : Interface
{
    explicit TemplateMessageData(T value) : value(std::move(value)) {}

    T value;
};

/// A request that any listener may veto.
struct CancelMessage : Interface
{
    bool cancelled = false;
};

struct KeyStroke
{
    /// 0 for a key that has none.
    char32_t character = 0;
    /// The character as UTF-8.
    utf8string text;
    /// None for letters, digits and typed characters.
    KeyCode keyCode = KeyCode::None;

    bool operator==(const KeyStroke&) const = default;
};

struct KeyboardMessageData : Interface, KeyStroke
{
    explicit KeyboardMessageData(char32_t character = 0, KeyCode keyCode = KeyCode::None, bool repeat = false)
        : KeyStroke{character, utf8string::FromCodePoint(character), keyCode}, repeat(repeat)
    {
    }

    /// The key is held, and this press is automatic.
    bool repeat;
    /// As they were when the message was made: by the time it is delivered they may have been let go.
    bool shift = IsKeyDown(KeyCode::Shift);
    bool control = IsKeyDown(KeyCode::Control);
};

/// The pointer's position in game units.
struct MouseMessageData : Interface, PointF
{
    enum Buttons
    {
        LeftButton = 1,
        RightButton = 2,
        MiddleButton = 4,
        Shift = 8,
        Control = 16,
        Alt = 32,
    };

    explicit MouseMessageData(const PointF& position = {}, int buttons = 0) : PointF(position), buttons(buttons) {}

    const PointF& GetPosition() const { return *this; }

    /// What is held after the event.
    int buttons;
};

/// The scrolled offset.
struct ScrollMessageData : Interface, PointF
{
    explicit ScrollMessageData(const PointF& offset = {}, bool wheel = true) : PointF(offset), wheel(wheel) {}

    /// The offset counts wheel steps, which each receiver scales by its own speed.
    bool wheel;
};

struct TouchMessageData : Interface
{
};

struct ScaleMessageData : Interface
{
};

} // namespace QV
