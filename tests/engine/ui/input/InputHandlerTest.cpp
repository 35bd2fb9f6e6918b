#include "engine/ui/input/InputHandler.h"

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dialog.h"
#include "tests/engine/ui/controls/ControlTest.h"

namespace QV
{
namespace
{

/// Consumes nothing, and tells of every handler that is called.
class Probe : public GameNode, public iInputListener
{
public:
    explicit Probe(std::function<void(const char*)> tell) : tell(std::move(tell)) {}

    bool IsInputListener() const override { return true; }
    bool KeepsChildrenState() const override { return keepsChildrenState; }
    bool OnMouseMove(const MouseMessageData&) override { return Tell("move"); }
    bool OnMouseLeftDown(const MouseMessageData&) override { return Tell("leftDown"); }
    bool OnMouseLeftUp(const MouseMessageData&) override { return Tell("leftUp"); }
    bool OnMouseMiddleDown(const MouseMessageData&) override { return Tell("middleDown"); }
    bool OnMouseMiddleUp(const MouseMessageData&) override { return Tell("middleUp"); }
    bool OnMouseRightDown(const MouseMessageData&) override { return Tell("rightDown"); }
    bool OnMouseRightUp(const MouseMessageData&) override { return Tell("rightUp"); }
    bool OnMouseWheel(const ScrollMessageData&) override { return Tell("wheel"); }
    bool OnCancel() override { return Tell("cancel"); }
    bool OnKeyDown(const KeyboardMessageData&) override { return Tell("keyDown"); }
    bool OnKeyUp(const KeyboardMessageData&) override { return Tell("keyUp"); }
    bool OnChar(const KeyboardMessageData&) override { return Tell("char"); }

    bool keepsChildrenState = false;

private:
    bool Tell(const char* handler)
    {
        tell(handler);
        return false;
    }

    std::function<void(const char*)> tell;
};

class InputHandlerTest : public ControlTest
{
protected:
    static constexpr PointF Inside{50, 20};

    Probe& AddProbe()
    {
        const auto probe = MakeSmart<Probe>([this](const char* handler) { Note(handler); });
        scene->AddChild(probe.Get());
        return *probe;
    }

    Button& AddButton(const std::string& name, const std::string& keys = "")
    {
        return AddToScene<Button>("Button", "{image = 'states', onClick = noting '" + name + "', " + keys + "}", name);
    }

    void Post(int id, const PointF& point) { input.OnMessage(Message(id, std::make_shared<MouseMessageData>(point))); }
};

TEST_F(InputHandlerTest, EachMessageReachesItsHandlerAtTheNextUpdate)
{
    AddProbe();
    for (int id = MessageId::MouseMove; id <= MessageId::MouseRightUp; ++id)
        Post(id, {static_cast<float>(id), 9});
    input.OnMessage(Message(MessageId::InputCancel));
    input.OnMessage(Message(MessageId::MouseLeftDown));
    input.OnMessage(Message(MessageId::WindowResized));
    EXPECT_EQ(TakeNotes(), "");

    input.Update(0);
    EXPECT_EQ(TakeNotes(), "move leftDown leftUp middleDown middleUp rightDown rightUp cancel");
    EXPECT_EQ(input.GetLastMousePosition(), PointF(7, 9));

    Wheel(1);
    PressKey(KeyCode::Tab);
    Type("a");
    EXPECT_EQ(TakeNotes(), "wheel keyDown keyUp char");
    EXPECT_EQ(input.GetLastMousePosition(), InputHandler::NoMousePosition);
}

TEST_F(InputHandlerTest, TopMostReachableListenerTakesTheClick)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "top"},
        {"top.visible = false", "bottom"},
        {"top.selfInputActive = false", "bottom"},
        {"top.inputActive = false; bottom.inputActive = false", ""},
        {"top:setup{modal = true, x = 500}", ""},
        {"bottom:setup{modal = true}", "top"},
    };
    for (const auto& [script, clicked] : cases)
    {
        scene->ReleaseChildren();
        AddButton("bottom");
        AddButton("top");
        Run(script);
        Click(Inside);
        EXPECT_EQ(TakeNotes(), clicked) << script;
    }
}

TEST_F(InputHandlerTest, ListenersThatInputNoLongerReachesLoseTheirPress)
{
    const std::pair<const char*, std::function<void(Probe&)>> cases[] = {
        {"hidden", [](Probe& parent) { parent.SetVisible(false); }},
        {"obsolete", [](Probe& parent) { parent.SetObsolete(true); }},
        {"children off", [](Probe& parent) { parent.SetChildrenInputActive(false); }},
        {"covered", [this](Probe&) { AddToScene<Dialog>("Dialog"); }},
        {"focus regained", [this](Probe&) { input.OnMessage(Message::WithValue(MessageId::ActiveChanged, true)); }},
    };
    for (const auto& [title, cutOff] : cases)
    {
        scene->ReleaseChildren();
        Probe& parent = AddProbe();
        Button& button = AddButton("button");
        parent.AddChild(&button);
        MouseDown(Inside);
        ASSERT_TRUE(button.HasState(Button::Down));

        cutOff(parent);
        Wheel(1);
        EXPECT_FALSE(button.HasState(Button::Down)) << title;
    }
}

TEST_F(InputHandlerTest, ListenerThatForwardsInputKeepsItsChildrenState)
{
    Probe& parent = AddProbe();
    Button& button = AddButton("button");
    parent.AddChild(&button);
    MouseDown(Inside);

    parent.SetChildrenInputActive(false);
    parent.keepsChildrenState = true;
    MouseUp(Inside);
    EXPECT_TRUE(button.HasState(Button::Down));
}

TEST_F(InputHandlerTest, LockDropsWhatArrivesAndAnInactiveWindowDropsMoves)
{
    AddProbe();
    Post(MessageId::MouseLeftDown, Inside);
    {
        const LockHandle lock = input.LockInput();
        Post(MessageId::MouseLeftUp, Inside);
    }
    window.active = false;
    Post(MessageId::MouseMove, Inside);
    Post(MessageId::MouseRightDown, Inside);
    input.Update(0);
    EXPECT_EQ(TakeNotes(), "leftDown rightDown");
}

TEST_F(InputHandlerTest, DestroyedListenersAreNotOfferedTheRestOfTheFrame)
{
    AddProbe();
    AddToScene<Button>("Button", "{image = 'states', onClick = function() scene:releaseChildren() end}");
    Post(MessageId::MouseLeftDown, Inside);
    Post(MessageId::MouseLeftUp, Inside);
    Post(MessageId::MouseMove, Inside);
    input.Update(0);

    EXPECT_EQ(scene->GetFirstChild(), nullptr);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(InputHandlerTest, NewestActiveRequestChoosesTheCursor)
{
    const auto shownCursor = [this] {
        input.Update(0);
        return static_cast<CursorKind>(window.cursor);
    };
    CursorRequest hand(CursorKind::Hand);
    hand.SetActive(true);
    {
        CursorRequest beam(CursorKind::IBeam);
        beam.SetActive(true);
        hand.SetActive(true);
        EXPECT_EQ(shownCursor(), CursorKind::IBeam);
    }
    EXPECT_EQ(shownCursor(), CursorKind::Hand);
    hand.Release();
    EXPECT_EQ(shownCursor(), CursorKind::Arrow);
}

TEST_F(InputHandlerTest, OnlySwitchesThatDifferAreSerialized)
{
    Serialized(AddButton("a", "inputActive = false, modal = true"), "off");
    Serialized(AddButton("b", "childrenInputActive = false"), "own");

    EXPECT_TRUE(Eval("off.inputActive == false and off.selfInputActive == nil and off.modal").ToBool());
    EXPECT_TRUE(Eval("own.childrenInputActive == false and own.inputActive == nil and own.modal == nil").ToBool());
    EXPECT_TRUE(Eval("not a.childrenInputActive and b.selfInputActive").ToBool());
}

} // namespace
} // namespace QV
