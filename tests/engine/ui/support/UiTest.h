#pragma once

#include "engine/core/messages/MessageSender.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/input/InputHandler.h"
#include "tests/engine/core/support/FakeApplication.h"
#include "tests/engine/graphics/support/GraphicsTest.h"
#include "tests/engine/scene/support/SceneTest.h"

#include <optional>

namespace QV
{

namespace Testing
{

/// An application that keeps the keyboard focus with one text input.
class FocusApplication : public FakeApplication
{
public:
    void SetFocusedInput(InputLabel* input) override;
    void ClearFocusedInput(InputLabel* input) override;

    InputLabel* focusedInput = nullptr;
};

} // namespace Testing

/// The real renderer, both trees, the input handler and every UI class, with a few resources to draw:
///
///     "frames"  four frames of 10 x 10: red, green, blue and white
///     "halves"  20 x 10: red on the left, blue on the right
///     "nine"    30 x 30: red corners, green edges and a blue middle
///     "font"    size 32, with one outline
///
///     Sprite& cup = AddToScene<Sprite>("Sprite", "{image = 'frames', frameTime = 100}", "cup");
///     Advance(100);
///     Click({5, 5});
///     Draw().SaveScreenshot("cup");
///     EXPECT_THAT(PixelAt(5, 5), IsColor(Color::Green));
class UiTest : public WithScene<GraphicsTest>
{
protected:
    UiTest();

    /// Like AddToScene, but the caller gets a hold of the node too.
    template <class T>
    SmartPtr<T> Add(LuaText className, LuaText description = "{}", LuaText global = "")
    {
        return &AddToScene<T>(className, description, global);
    }

    /// Draws the game tree on black. The picture is good until the next call.
    const Picture& Draw(uint32_t passMask = 0);
    /// Of the picture drawn last.
    Color PixelAt(int x, int y) const { return screen.value().At(x, y); }

    // Each of these is delivered at once, and takes no time.

    void MouseMove(const PointF& point);
    /// The left button.
    void MouseDown(const PointF& point);
    void MouseUp(const PointF& point);
    /// Moves there, presses and releases.
    void Click(const PointF& point);
    void Wheel(float steps);
    /// Presses and releases.
    void PressKey(KeyCode key, char32_t character = 0);
    /// One character message for each character.
    void Type(std::string_view text);

    /// Queues MessageId::KeyDown, KeyUp or Character.
    void SendKey(int messageId, KeyCode key, char32_t character = 0);
    /// Delivers the queued messages, and the input among them.
    void Deliver();

    Testing::FocusApplication application;
    MessageSender messages;
    InputHandler input{&window, gameTree};

private:
    void AddStockResources();
    void SendMouse(int messageId, const PointF& point);

    Testing::ScopedService<MessageSender> messagesEntry{&Services::messageSender, &messages};
    Testing::ScopedService<InputHandler> inputEntry{&Services::inputHandler, &input};
    std::optional<Picture> screen;
    int heldButtons = 0;
};

} // namespace QV
