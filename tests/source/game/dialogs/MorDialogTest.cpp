#include "source/game/dialogs/MorDialog.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "tests/source/cm/support/LevelTest.h"

namespace
{

class MorDialogTest : public LevelTest
{
protected:
    void RegisterClasses(QV::ObjectFactory& factory) override { factory.Register<MorDialog>("MorDialog"); }

    /// A box from (500, 500) to (900, 900), with the button "close" in its top left corner.
    QV::SmartPtr<MorDialog> Open(const std::string& fields = {})
    {
        Start();
        Run(R"(
            calls = ""
            local function note(what) return function() calls = calls .. what .. " " end end
            dialogs.box = {class = "MorDialog", x = 500, y = 500, width = 400, height = 400,
                components = {{class = "Button", name = "close", image = "box:test"}},
                onShow = note("show"), onClose = note("close"), onHide = note("hide"), )" +
            fields + "}");
        const QV::SmartPtr<MorDialog> dialog = QV::GetCurrentScene()->CreateDialog<MorDialog>("box");
        QV::GetCurrentScene()->AddDialog(dialog);
        return dialog;
    }

    static bool IsOpen() { return QV::GetCurrentScene()->HasDialog("box"); }
};

TEST_F(MorDialogTest, TakesInputOnceShownAndLeavesTheSceneOnceHidden)
{
    const auto dialog = Open();
    EXPECT_FALSE(dialog->IsChildrenInputActive());
    game.RunFor(400);
    EXPECT_EQ(dialog->GetAlpha(), 1);
    EXPECT_EQ(dialog->GetScreenTopLeft(), QV::PointF(500, 500));
    EXPECT_GT(dialog->GetCoverColor().a, 0);

    game.Click(QV::PointF(100, 100));
    EXPECT_EQ(dialog->GetDialogState(), QV::Dialog::State::Shown);
    game.Click(QV::PointF(550, 550));
    EXPECT_EQ(dialog->GetDialogState(), QV::Dialog::State::Hiding);
    dialog->Close();
    EXPECT_TRUE(IsOpen());

    game.RunFor(400);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Text("calls"), "show close hide ");
}

TEST_F(MorDialogTest, WithoutAnimationsItComesAndGoesAtOnce)
{
    const auto dialog = Open("doShowAnimation = false, doHideAnimation = false, doDarkenBackground = false, "
                             "closeOnClickOutside = true");
    EXPECT_EQ(dialog->GetCoverColor().a, 0);

    game.Click(QV::PointF(800, 800));
    EXPECT_TRUE(IsOpen());
    game.Click(QV::PointF(100, 100));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Text("calls"), "show close hide ");
}

TEST_F(MorDialogTest, RemovalInTheMiddleOfAnAnimationEndsIt)
{
    const auto dialog = Open();
    game.Step(2);
    dialog->Close();
    game.Step(2);
    QV::GetCurrentScene()->RemoveDialog(dialog.Get());
    game.RunFor(600);

    EXPECT_FALSE(dialog->IsChildrenInputActive());
    EXPECT_EQ(Text("calls"), "show hide ");
}

} // namespace
