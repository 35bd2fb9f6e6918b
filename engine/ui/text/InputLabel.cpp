// The field's text, caret, focus and drawing.

#include "engine/ui/text/InputLabel.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Services.h"
#include "engine/core/iApplication.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/core/text/CodePoints.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/AnimTree.h"
#include "engine/ui/modifiers/ModifierBlink.h"

namespace QV
{

namespace
{

/// A caret that has moved is put this close to the end of its blink's phase.
constexpr int BlinkLeadMs = 10;

template <class Node>
void Discard(SmartPtr<Node>& node)
{
    if (node)
        node->SetObsolete(true);
    node.Reset();
}

} // namespace

InputLabel::InputLabel(Label* label, float x, float y) : Sprite(x, y), label(label)
{
    SetLuaClass("InputLabel");
    if (label)
    {
        label->SetAutoFitHeight(false);
        label->SetText(text);
    }
}

InputLabel::~InputLabel()
{
    StopCursorBlink();
    caretSprite.Reset();
    SetFocused(false);
}

void InputLabel::Reset()
{
    Sprite::Reset();
    ResetListener();
    StopCursorBlink();
    Discard(label);
    Discard(caption);
    Discard(caretSprite);
    cursorRequest.Release();

    text.Clear();
    caret = 0;
    selection = {};
    focused = false;
    dragging = false;
    heldKeys.reset();
    rules = {};
    look = {};
    look.caretOnMs = 0;
    look.caretOffMs = 0;
}

bool InputLabel::IsInside(float screenX, float screenY) const
{
    return Sprite::IsInside(screenX, screenY) || (label && label->IsInside(screenX, screenY));
}

void InputLabel::SetFocused(bool value)
{
    focused = value;
    if (caretSprite)
        caretSprite->SetVisible(focused);
    if (!focused)
    {
        // The releases of these keys will go elsewhere.
        heldKeys.reset();
        MoveCaret(text.Length(), false, true);
    }

    iApplication* application = GetServices().application;
    if (!application)
        return;

    if (value)
        application->SetFocusedInput(this);
    else
        application->ClearFocusedInput(this);
    const int id = value ? MessageId::InputFocusGained : MessageId::InputFocusLost;
    SendAppMessage(Message::WithValue(id, WeakPtr<InputLabel>(this)));
}

bool InputLabel::AcceptsChar(char32_t character) const
{
    if (!rules.filter.empty() && rules.filter.FindCodePoint(character) == utf8string::NotFound)
        return false;
    return !label || !label->GetFont() || label->GetFont()->HasGlyph(character);
}

utf8string InputLabel::FilterText(const utf8string& source) const
{
    utf8string accepted;
    for (std::string_view rest = source; !rest.empty();)
    {
        if (const char32_t character = TakeCodePoint(rest); AcceptsChar(character))
            accepted.AppendCodePoint(character);
    }
    return accepted;
}

void InputLabel::SetPassword(bool value)
{
    rules.password = value;
    UpdateCursor();
}

void InputLabel::SetPasswordMask(const utf8string& mask)
{
    rules.passwordMask = mask;
    UpdateCursor();
}

utf8string InputLabel::GetDisplayForm(const utf8string& source) const
{
    if (!rules.password)
        return source;

    utf8string masked;
    for (int count = source.Length(); count > 0; --count)
        masked += rules.passwordMask;
    return masked;
}

bool InputLabel::IsTooWide(const utf8string& shown) const
{
    return label && rules.maxWidth > 0 && label->MeasureText(shown) > static_cast<float>(rules.maxWidth);
}

void InputLabel::SetText(const utf8string& newText, bool caretToEnd, bool notify)
{
    const auto self = KeepAlive(this);

    utf8string accepted = FilterText(newText);
    while (!accepted.empty() && IsTooWide(GetDisplayForm(accepted)))
        accepted.Erase(accepted.Length() - 1, 1);
    if (label)
        label->SetText(GetDisplayForm(accepted));

    if (accepted != text)
    {
        text = std::move(accepted);
        caret = ClampIndex(caret);
        selection.start = ClampIndex(selection.start);
        selection.end = ClampIndex(selection.end);
        OrderSelection();
        if (notify)
            CallLuaHandler("textChanged");
    }
    MoveCaret(caretToEnd ? text.Length() : caret, false, caretToEnd);
}

utf8string InputLabel::GetTextWithout(int start, int end) const
{
    return text.Substr(0, ClampIndex(start)) + text.Substr(ClampIndex(end));
}

void InputLabel::ApplyEdit(const utf8string& newText, int newCaret)
{
    const auto self = KeepAlive(this);
    SetText(newText);
    MoveCaret(newCaret, false, true);
}

void InputLabel::InsertText(const utf8string& inserted)
{
    const utf8string accepted = FilterText(inserted);
    const int position = selection.IsEmpty() ? caret : selection.start;
    utf8string edited = GetTextWithout(selection.start, selection.end);
    edited.Insert(position, accepted);

    const bool isTooLong = rules.maxLength > 0 && edited.Length() > rules.maxLength;
    if (!isTooLong && !IsTooWide(edited))
        ApplyEdit(edited, position + accepted.Length());
}

void InputLabel::InsertChar(char32_t character)
{
    if (character != 0 && AcceptsChar(character))
        InsertText(utf8string::FromCodePoint(character));
}

void InputLabel::DeleteChar(bool backward)
{
    if (text.empty())
        return;

    const int start = !selection.IsEmpty() ? selection.start : backward ? caret - 1 : caret;
    const int end = !selection.IsEmpty() ? selection.end : start + 1;
    ApplyEdit(GetTextWithout(start, end), start);
}

void InputLabel::MoveCaret(int index, bool extend, bool collapse)
{
    const int previous = std::exchange(caret, ClampIndex(index));
    if (extend)
    {
        const bool movesStart = previous == selection.start && (!selection.IsEmpty() || caret <= previous);
        (movesStart ? selection.start : selection.end) = caret;
        OrderSelection();
    }
    else if (collapse)
    {
        selection = {.start = caret, .end = caret};
        dragging = false;
    }
    UpdateCursor();
}

void InputLabel::SelectAll()
{
    MoveCaret(0, false, true);
    MoveCaret(text.Length(), true, false);
}

void InputLabel::OrderSelection()
{
    if (selection.start > selection.end)
        std::swap(selection.start, selection.end);
    selection.startX = GetCaretX(selection.start);
    selection.endX = GetCaretX(selection.end);
}

utf8string InputLabel::GetSelectedText() const
{
    return text.Substr(selection.start, selection.end - selection.start);
}

float InputLabel::GetCaretX(int index) const
{
    return label && index > 0 ? label->MeasureText(GetDisplayForm(text.Substr(0, index))) : 0;
}

int InputLabel::GetCharIndexAt(const PointF& screenPoint) const
{
    if (!label)
        return 0;

    const float pointX = label->ToNodeLocal(screenPoint.x, screenPoint.y).x + label->GetAnchorOffset().x;
    float left = 0;
    for (int index = 0; index < text.Length(); ++index)
    {
        const float right = GetCaretX(index + 1);
        if (pointX < (left + right) / 2)
            return index;
        left = right;
    }
    return text.Length();
}

void InputLabel::SetCursorImage(const std::shared_ptr<Image>& caretImage)
{
    if (!caretImage)
    {
        StopCursorBlink();
        Discard(caretSprite);
        return;
    }

    if (!caretSprite)
        caretSprite = MakeSmart<Sprite>();
    caretSprite->SetImage(caretImage);
    AppendChild(this, caretSprite.Get());
    StartCursorBlink();
    UpdateCursor();
}

void InputLabel::UpdateCursor()
{
    if (!caretSprite || !label)
        return;

    const float shift = caret > 0 ? look.caretOffset.x : 0;
    const PointF place(label->GetLeft() + GetCaretX(caret) + shift, label->GetY() + look.caretOffset.y);
    if (place != caretSprite->GetLocation())
    {
        caretSprite->SetLocation(place.x, place.y);
        if (cursorBlink)
            cursorBlink->SetPhaseElapsed(std::max(look.caretOnMs, BlinkLeadMs) - BlinkLeadMs);
    }
    AppendChild(this, caretSprite.Get());
}

void InputLabel::StartCursorBlink()
{
    StopCursorBlink();
    cursorBlink = ModifierBlink::Create(caretSprite, 0, 1, 0, 0, look.caretOnMs, look.caretOffMs,
                                        ModifierBlink::Forever, true, Easing());
    if (AnimTree* tree = AnimTree::Get())
        tree->Add(cursorBlink);
    SetFocused(focused);
}

void InputLabel::StopCursorBlink()
{
    if (const auto blink = std::exchange(cursorBlink, nullptr))
        blink->SetCancelled(true);
}

void InputLabel::Render(Graphics& graphics)
{
    if (look.touchToEdit && !focused)
        return;

    Sprite::Render(graphics);
    if (!selection.IsEmpty() && label && label->GetFont())
        RenderSelection(graphics);
}

RectF InputLabel::GetSelectionRect() const
{
    const float outline = label->GetFont()->GetMaxOutlineWidth();
    const PointF origin = PointF(outline, outline) + label->GetLocalOrigin();
    const float left = selection.startX + static_cast<float>(selection.start == 0 ? look.leftOffset : 0);
    const float right = selection.endX - static_cast<float>(selection.end == text.Length() ? look.rightOffset : 0);
    const float height = label->GetTextBounds().height - static_cast<float>(look.topOffset + look.bottomOffset);
    return {origin.x + left, origin.y + static_cast<float>(look.topOffset), right - left, height};
}

void InputLabel::RenderSelection(Graphics& graphics) const
{
    const RectF rect = GetSelectionRect();
    graphics.ResetSettings();
    graphics.PushTransform(GetLocalTransform() * label->GetLocalTransform());

    graphics.SetColor(look.borderColor);
    graphics.SetShapeRect({rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2});
    graphics.DrawShapeOutline();
    graphics.SetColor(look.selectionColor);
    graphics.FillRect(rect);

    graphics.PopTransform();
}

} // namespace QV
