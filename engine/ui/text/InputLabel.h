#pragma once

#include "engine/core/messages/KeyCode.h"
#include "engine/ui/Label.h"
#include "engine/ui/input/CursorRequest.h"
#include "engine/ui/input/iInputListener.h"

#include <bitset>

namespace QV
{

class ModifierBlink;

/// A field for one line of text. Its own image is the background; a child label shows the text, and a child sprite is
/// the caret. Without a label it still edits, but shows and measures nothing.
///
/// A click focuses it; Return, Tab, Escape and a click elsewhere end the editing. Each change of focus queues
/// InputFocusGained or InputFocusLost with a WeakPtr<InputLabel>. Scripts hear of "textChanged", "onReturn", "onTab"
/// and "onEscape", and may release the field from any of them. Positions in the text count characters.
class InputLabel : public Sprite, public iInputListener
{
public:
    /// The on-screen keyboard that the field would like, where there is one.
    enum class Keyboard
    {
        Default,
        Ascii,
        NumbersPunct,
        Url,
        NumberPad,
        PhonePad,
        NamePhonePad,
        Email,
        DecimalPad,
    };

    explicit InputLabel(Label* label = nullptr, float x = 0, float y = 0);
    ~InputLabel() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override { Sprite::Serialize(out); }
    /// Drops the label, the caption and the caret too.
    void Reset() override;
    void Render(Graphics& graphics) override;
    bool IsInside(float screenX, float screenY) const override;

    Label* GetLabel() const { return label.Get(); }
    Sprite* GetCaretSprite() const { return caretSprite.Get(); }
    /// An empty image removes the caret.
    void SetCursorImage(const std::shared_ptr<Image>& caretImage);

    bool IsFocused() const { return focused; }
    /// Losing the focus moves the caret to the end.
    void SetFocused(bool value);

    // Text

    /// Never masked.
    const utf8string& GetText() const { return text; }
    /// Filters the text, and cuts it to the maximum width. `notify` calls "textChanged" when it differs from the old.
    void SetText(const utf8string& newText, bool caretToEnd = false, bool notify = true);
    /// Replaces the selection. A text that would make the field too long or too wide is refused whole.
    void InsertText(const utf8string& inserted);
    void InsertChar(char32_t character);
    /// Deletes the selection, or else the character on one side of the caret.
    void DeleteChar(bool backward);

    /// The characters that are allowed; empty allows all that the font can draw.
    void SetFilter(const utf8string& allowed) { rules.filter = allowed; }
    bool AcceptsChar(char32_t character) const;
    utf8string FilterText(const utf8string& source) const;
    /// These two reach the label with the next text that is set.
    void SetPassword(bool value);
    void SetPasswordMask(const utf8string& mask);

    // Caret and selection

    /// `extend` drags the selection's end along; otherwise `collapse` drops the selection.
    void MoveCaret(int index, bool extend, bool collapse);
    utf8string GetSelectedText() const;
    /// Where the caret stands before that character, from the start of the label's text.
    float GetCaretX(int index) const;
    /// The caret position nearest to a point on the screen.
    int GetCharIndexAt(const PointF& screenPoint) const;
    void SetSelectionAlpha(float alpha) { look.selectionColor.a = alpha; }
    void SetBorderAlpha(float alpha) { look.borderColor.a = alpha; }

    // Input

    bool IsInputListener() const override { return true; }
    /// Keeps the focus, but forgets held keys and a drag, whose releases will not reach the field.
    void ResetInputState() override;
    bool OnKeyDown(const KeyboardMessageData& key) override;
    bool OnKeyUp(const KeyboardMessageData& key) override;
    bool OnChar(const KeyboardMessageData& key) override;
    bool OnMouseMove(const MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const MouseMessageData& mouse) override;

private:
    /// The keys that act on every key press while they are held. The first one held wins.
    static constexpr std::array RepeatingKeys = {KeyCode::Left, KeyCode::Right, KeyCode::Delete, KeyCode::Backspace};

    struct Rules
    {
        utf8string filter;
        bool password = false;
        utf8string passwordMask = "\u2022";
        /// 0 or less sets no limit.
        int maxWidth = -1;
        int maxLength = -1;
    };

    struct Selection
    {
        int start = 0;
        int end = 0;
        /// The two ends in the label's units, kept so that drawing measures nothing.
        float startX = 0;
        float endX = 0;

        bool IsEmpty() const { return start == end; }
    };

    struct Look
    {
        Color selectionColor{0.5f, 1, 0, 1};
        Color borderColor = Color::Black;
        /// Taken off the sides of the selection's rectangle; left and right only at the ends of the text.
        int leftOffset = 0;
        int topOffset = 0;
        int rightOffset = 0;
        int bottomOffset = 0;
        PointF caretOffset;
        int caretOnMs = 500;
        int caretOffMs = 500;
        /// The background shows only while the field is focused.
        bool touchToEdit = false;
    };

    utf8string GetDisplayForm(const utf8string& source) const;
    bool IsTooWide(const utf8string& shown) const;
    int ClampIndex(int index) const { return std::clamp(index, 0, text.Length()); }
    utf8string GetTextWithout(int start, int end) const;
    /// Sets a text that the player made, with the caret at that index.
    void ApplyEdit(const utf8string& newText, int newCaret);
    void SelectAll();
    void OrderSelection();

    bool MarkHeld(KeyCode key, bool held);
    void ProcessHeldKeys(bool shift);
    void RunShortcut(char32_t letter);
    void CopySelection() const;
    void EndEditing(const char* hook);

    void UpdateCursor();
    void StartCursorBlink();
    void StopCursorBlink();
    RectF GetSelectionRect() const;
    void RenderSelection(Graphics& graphics) const;

    void SetupChildLabel(const LuaVar& value, SmartPtr<Label>& slot);
    void SetupCursorImage(const LuaVar& description);
    void SetupRules(const LuaVar& description);
    void SetupLook(const LuaVar& description);

    utf8string text;
    int caret = 0;
    Selection selection;
    bool focused = false;
    bool dragging = false;
    std::bitset<RepeatingKeys.size()> heldKeys;
    Rules rules;
    Look look;
    Keyboard keyboard = Keyboard::Default;

    SmartPtr<Label> label;
    SmartPtr<Label> caption;
    SmartPtr<Sprite> caretSprite;
    std::shared_ptr<ModifierBlink> cursorBlink;
    CursorRequest cursorRequest{CursorKind::IBeam};
};

} // namespace QV
