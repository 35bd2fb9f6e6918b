#include "engine/ui/controls/Switch.h"

#include "tests/engine/ui/controls/ControlTest.h"

namespace QV
{
namespace
{

class SwitchTest : public ControlTest
{
protected:
    SwitchTest()
    {
        factory.Register<Audible<Switch>>("AudibleSwitch", this);
        Run("function tell(self) note(self.name .. (self.checked and '+' or '-')) end");
    }

    /// 100 x 40, with a normal and a highlight frame for each state.
    Switch& AddSwitch(const std::string& name, const std::string& keys = "")
    {
        const std::string common = "image = 'states', hasPressedDownFrame = false, hasDisabledFrame = false, "
                                   "checkedChanged = tell, onClick = noting 'click', ";
        return AddToScene<Switch>("AudibleSwitch", "{name = '" + name + "', " + common + keys + "}", name);
    }

    void PressAndRelease(const PointF& point)
    {
        MouseDown(point);
        MouseUp(point);
    }
};

TEST_F(SwitchTest, ClickTogglesAndShowsTheSecondHalfOfTheFrames)
{
    const Switch& box = AddSwitch("box");
    PressAndRelease({5, 5});
    EXPECT_EQ(TakeNotes(), "box+ <on> click");
    EXPECT_EQ(box.GetFrame(), 2);
    MouseMove({6, 6});
    EXPECT_EQ(box.GetFrame(), 3);
    PressAndRelease({5, 5});
    EXPECT_EQ(TakeNotes(), "<over> box- <off> click");

    MouseDown({500, 5});
    MouseUp({5, 5});
    Run("box.checked = false");
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(SwitchTest, GroupKeepsExactlyOneMemberCheckedAcrossTheTree)
{
    const Switch& first = AddSwitch("first", "group = 1, checked = true");
    Switch& second = AddSwitch("second", "group = 1, y = 50");
    const Switch& other = AddSwitch("other", "group = 2, y = 100, checked = true");
    AddToScene("GameNode").AddChild(&second);
    TakeNotes();

    PressAndRelease({5, 55});
    EXPECT_EQ(TakeNotes(), "first- second+ <on> click");
    PressAndRelease({5, 55});
    EXPECT_EQ(TakeNotes(), "click");
    EXPECT_TRUE(!first.IsChecked() && second.IsChecked() && other.IsChecked());
    EXPECT_TRUE(Serialized(second)["checked"].ToBool());
    EXPECT_EQ(Eval("saved.group").ToInt(), 1);

    MouseMove({5, 55});
    EXPECT_EQ(second.GetFrame(), 2);
    Run("second.reactWhenChecked = true");
    MouseDown({5, 55});
    EXPECT_EQ(second.GetFrame(), 3);
}

TEST_F(SwitchTest, ExtraSpriteIsPartOfTheClickableAreaAndLeavesWithAReset)
{
    Switch& box = AddSwitch("box");
    const Sprite& caption = AddToScene<Sprite>("Sprite", "{name = 'caption', x = 200, width = 50, height = 40}");
    Run("box.extraSprite = 'caption'; box.extraSprite = box");
    PressAndRelease({210, 5});
    EXPECT_EQ(TakeNotes(), "box+ <on> click");

    box.Reset();
    EXPECT_FALSE(box.IsChecked());
    EXPECT_TRUE(caption.IsObsolete());
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(SwitchTest, SingleFrameShowsTheCheckAsFeedback)
{
    EXPECT_EQ(AddSwitch("box", "image = 'halves', checked = true").GetFeedbackAlpha(), 1);
}

TEST_F(SwitchTest, HandlerOfAnotherMemberMayDestroyTheWholeGroup)
{
    AddSwitch("first", "group = 1, checked = true");
    AddSwitch("second", "group = 1, y = 50");
    Run("function first:checkedChanged() scene:releaseChildren() end");
    PressAndRelease({5, 55});
    EXPECT_EQ(scene->GetFirstChild(), nullptr);
}

} // namespace
} // namespace QV
