#include "engine/ui/text/InputLabel.h"

#include "tests/engine/ui/support/UiTest.h"

namespace QV
{
namespace
{

class InputLabelTest : public UiTest
{
protected:
    /// A focused field at (10, 10) whose label starts 5 further in.
    InputLabel& AddField(const std::string& keys = "")
    {
        scene->ReleaseChildren();
        return *Add<InputLabel>("InputLabel",
                                R"({x = 10, y = 10, width = 250, height = 50, focused = true,
            cursorImage = 'frames', label = {class = 'Label', x = 5, font = 'font:default@32'}, )" +
                                    keys + "}",
                                "field");
    }

    void PressWith(KeyCode modifier, KeyCode key, char32_t character = 0)
    {
        window.heldKeys.insert(modifier);
        SendKey(MessageId::KeyDown, key, character);
        SendKey(MessageId::KeyUp, key, character);
        // The modifier is let go before the messages arrive.
        window.heldKeys.erase(modifier);
        Deliver();
    }

    void Shortcut(char32_t letter) { PressWith(KeyCode::Control, KeyCode::None, letter); }

    static PointF PointBefore(const InputLabel& field, int index) { return {15 + field.GetCaretX(index) + 2, 30}; }
};

TEST_F(InputLabelTest, TypingEditsAtTheCaretAndReportsEachChange)
{
    InputLabel& field = AddField("textChanged = function() changes = (changes or 0) + 1 end");
    PressKey(KeyCode::Backspace);
    Type("Tmsäx");
    PressKey(KeyCode::Backspace);
    PressKey(KeyCode::Home);
    PressKey(KeyCode::Backspace);
    PressKey(KeyCode::Right);
    Type("a");
    PressKey(KeyCode::Delete);

    EXPECT_EQ(field.GetText(), "Tasä");
    EXPECT_EQ(field.GetLabel()->GetText(), "Tasä");
    EXPECT_EQ(Eval("changes").ToInt(), 8);
    EXPECT_FLOAT_EQ(field.GetCaretSprite()->GetX(), 5 + field.GetLabel()->MeasureText("Ta"));
}

TEST_F(InputLabelTest, LimitsRefuseWhatDoesNotFit)
{
    const struct
    {
        const char* keys;
        const char* typed;
        const char* pasted;
    } cases[] = {
        {"", "1a2b3c", "1a2b3c"},         {"filter = '0123456789'", "123", "123"},
        {"maxLength = '5'", "1a2b3", ""}, {"maxLength = 5", "1a2b3c", "1a2b3c"},
        {"maxWidth = 50", "1a", ""},
    };
    window.clipboard = "1a2b\n3c";
    for (const auto& [keys, typed, pasted] : cases)
    {
        InputLabel& field = AddField(keys);
        Type("1a2b3c");
        EXPECT_EQ(field.GetText(), typed) << keys;
        field.SetText("");
        Shortcut('v');
        EXPECT_EQ(field.GetText(), pasted) << keys;
    }

    InputLabel& narrow = AddField("maxWidth = 50");
    narrow.SetText("12345");
    EXPECT_EQ(narrow.GetText(), "12");
}

TEST_F(InputLabelTest, ShiftSelectsAndTheClipboardTakesTheSelection)
{
    InputLabel& field = AddField("text = 'abcd'");
    PressKey(KeyCode::End);
    PressWith(KeyCode::Shift, KeyCode::Home);
    PressWith(KeyCode::Shift, KeyCode::Right);
    Shortcut('x');
    EXPECT_EQ(window.clipboard, "bcd");
    EXPECT_EQ(field.GetText(), "a");

    Shortcut('c');
    EXPECT_EQ(window.clipboard, "a");
    Shortcut('a');
    Type("z");
    EXPECT_EQ(field.GetText(), "z");
}

TEST_F(InputLabelTest, APasswordIsMaskedAndNeverCopied)
{
    InputLabel& field = AddField("password = true, placeholder = 'secret'");
    EXPECT_EQ(field.GetLabel()->GetText(), "secret");
    Type("abc");
    EXPECT_EQ(field.GetLabel()->GetText(), "•••");

    Shortcut('c');
    Shortcut('x');
    EXPECT_EQ(window.clipboard, "");
    EXPECT_EQ(field.GetText(), "");
}

TEST_F(InputLabelTest, DraggingSelectsAndTheSelectionIsDrawn)
{
    InputLabel& field = AddField("text = 'a    d', selectionColor = 'blue', selectionAlpha = 1");
    MouseDown(PointBefore(field, 5));
    MouseMove(PointBefore(field, 3));
    MouseUp(PointBefore(field, 1));
    MouseMove(PointBefore(field, 0));
    EXPECT_EQ(field.GetSelectedText(), "    ");

    const int middle = static_cast<int>(PointBefore(field, 3).x);
    Draw();
    EXPECT_THAT(PixelAt(middle, 35), IsColor(Color::Blue));
    Click({400, 400});
    Draw();
    EXPECT_THAT(PixelAt(middle, 35), IsColor(Color::Black));
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputLabelTest, TheCaretBlinksWhileTheFieldIsFocused)
{
    InputLabel& field = AddField("durationOn = 100, durationOff = 300");
    const Sprite& caret = *field.GetCaretSprite();
    int shownMs = 0;
    for (int ms = 0; ms < 800; ms += 10)
    {
        Advance(10);
        shownMs += caret.GetAlpha() == 1 ? 10 : 0;
    }
    EXPECT_EQ(shownMs, 200);

    EXPECT_TRUE(caret.IsVisible());
    field.SetFocused(false);
    EXPECT_FALSE(caret.IsVisible());
}

TEST_F(InputLabelTest, EveryHookMayReleaseTheField)
{
    const struct
    {
        const char* hook;
        KeyCode key;
    } cases[] = {{"onReturn", KeyCode::Return},
                 {"onTab", KeyCode::Tab},
                 {"onEscape", KeyCode::Escape},
                 {"textChanged", KeyCode::Delete}};
    for (const auto& [hook, key] : cases)
    {
        AddField("text = 'ab'");
        Run(std::string("field.") + hook + " = function(self) self.parent:releaseChildren() end");
        PressKey(key);
        EXPECT_TRUE(Eval("field.__deleted").ToBool()) << hook;
        EXPECT_EQ(application.focusedInput, nullptr) << hook;
    }
}

TEST_F(InputLabelTest, FocusMessagesNameTheFieldOnlyWhileItLives)
{
    struct Listener : iMessageListener
    {
        void OnMessage(const Message& message) override
        {
            if (const auto field = message.GetValue<WeakPtr<InputLabel>>())
                last = {message.id, field->Get()};
        }

        std::pair<int, InputLabel*> last;
    } listener;
    messages.AddListener(&listener);

    InputLabel& field = AddField();
    Deliver();
    EXPECT_EQ(listener.last, std::pair(MessageId::InputFocusGained, &field));
    scene->ReleaseChildren();
    Deliver();
    EXPECT_EQ(listener.last, (std::pair<int, InputLabel*>(MessageId::InputFocusLost, nullptr)));
}

TEST_F(InputLabelTest, AKeyReleasedAfterTheFocusLeftIsNoLongerHeld)
{
    InputLabel& field = AddField("text = 'abc'");
    PressKey(KeyCode::End);
    SendKey(MessageId::KeyDown, KeyCode::Backspace);
    Deliver();
    Click({400, 400});
    SendKey(MessageId::KeyUp, KeyCode::Backspace);
    Deliver();

    Click({250, 30});
    PressKey(KeyCode::Shift);
    EXPECT_EQ(field.GetText(), "ab");
}

TEST_F(InputLabelTest, KeysAndDragsEndWhileADialogCoversTheField)
{
    InputLabel& field = AddField("text = 'abc'");
    MouseDown(PointBefore(field, 3));
    SendKey(MessageId::KeyDown, KeyCode::Backspace);
    Deliver();
    MouseDown(PointBefore(field, 2));

    Sprite& dialog = AddToScene<Sprite>("Dialog");
    SendKey(MessageId::KeyUp, KeyCode::Backspace);
    MouseUp(PointBefore(field, 2));
    dialog.SetVisible(false);

    MouseMove(PointBefore(field, 0));
    EXPECT_EQ(field.GetSelectedText(), "");
    PressKey(KeyCode::Shift);
    EXPECT_EQ(field.GetText(), "ab");
}

TEST_F(InputLabelTest, BlinkTimesOfNoLengthDoNotHoldUpTheFrame)
{
    for (const std::string time : {"5", "0", "-math.huge"})
    {
        InputLabel& field = AddField("durationOn = " + time);
        Type("a");
        Advance(100);
        EXPECT_EQ(field.GetText(), "a") << time;
    }
}

TEST_F(InputLabelTest, WithoutALabelItStillEdits)
{
    const auto field = Add<InputLabel>("InputLabel", "{width = 50, height = 50, maxWidth = 5, cursorImage = 'none'}");
    Click({20, 20});
    Type("ab");
    Shortcut('a');
    Draw();
    EXPECT_EQ(field->GetSelectedText(), "ab");
}

} // namespace
} // namespace QV
