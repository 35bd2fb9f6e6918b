#include "tests/engine/ui/support/UiTest.h"

#include "engine/core/text/CodePoints.h"
#include "engine/ui/RenderWalk.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/text/InputLabel.h"

namespace QV
{

void Testing::FocusApplication::SetFocusedInput(InputLabel* input)
{
    if (input != focusedInput)
        ClearFocusedInput(focusedInput);
    focusedInput = input;
}

void Testing::FocusApplication::ClearFocusedInput(InputLabel* input)
{
    if (input && input == focusedInput)
        std::exchange(focusedInput, nullptr)->SetFocused(false);
}

UiTest::UiTest()
{
    RunDataFile("engine/sprites.lua");
    RegisterUiClasses(factory);
    messages.AddListener(&input);
    AddStockResources();
}

void UiTest::AddStockResources()
{
    constexpr int Cell = 10;
    static constexpr Color Colors[] = {Color::Red, Color::Green, Color::Blue, Color::White};

    AddImage("frames", Picture(4 * Cell, Cell, [](int x, int) { return Colors[x / Cell]; }), "cols = 4");
    AddImage("halves", Picture(2 * Cell, Cell, [](int x, int) { return x < Cell ? Color::Red : Color::Blue; }));
    AddImage("nine", Picture(3 * Cell, 3 * Cell, [](int x, int y) { return Colors[x / Cell % 2 + y / Cell % 2]; }));
    AddFont("font", "sizes = '32', outline = 4");
}

const Picture& UiTest::Draw(uint32_t passMask)
{
    return screen.emplace(Render([&](Graphics& graphics) { RenderTree(*gameTree, graphics, passMask); }));
}

void UiTest::SendMouse(int messageId, const PointF& point)
{
    window.mouse = point;
    const int shift = IsKeyDown(KeyCode::Shift) ? MouseMessageData::Shift : 0;
    messages.SendMessage(Message(messageId, std::make_shared<MouseMessageData>(point, heldButtons | shift)));
    Deliver();
}

void UiTest::MouseMove(const PointF& point)
{
    SendMouse(MessageId::MouseMove, point);
}

void UiTest::MouseDown(const PointF& point)
{
    heldButtons = MouseMessageData::LeftButton;
    SendMouse(MessageId::MouseLeftDown, point);
}

void UiTest::MouseUp(const PointF& point)
{
    heldButtons = 0;
    SendMouse(MessageId::MouseLeftUp, point);
}

void UiTest::Click(const PointF& point)
{
    MouseMove(point);
    MouseDown(point);
    MouseUp(point);
}

void UiTest::Wheel(float steps)
{
    messages.SendMessage(Message(MessageId::MouseWheel, std::make_shared<ScrollMessageData>(PointF(0, steps))));
    Deliver();
}

void UiTest::SendKey(int messageId, KeyCode key, char32_t character)
{
    messages.SendMessage(Message(messageId, std::make_shared<KeyboardMessageData>(character, key)));
}

void UiTest::PressKey(KeyCode key, char32_t character)
{
    SendKey(MessageId::KeyDown, key, character);
    SendKey(MessageId::KeyUp, key, character);
    Deliver();
}

void UiTest::Type(std::string_view text)
{
    while (!text.empty())
        SendKey(MessageId::Character, KeyCode::None, TakeCodePoint(text));
    Deliver();
}

void UiTest::Deliver()
{
    messages.DispatchQueued();
    input.Update(0);
}

} // namespace QV
