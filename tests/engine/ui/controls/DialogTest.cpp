#include "engine/ui/controls/Dialog.h"

#include "engine/ui/controls/iDialogHost.h"
#include "tests/engine/ui/controls/ControlTest.h"

namespace QV
{
namespace
{

class DialogTest : public ControlTest
{
protected:
    Dialog& AddDialog(const std::string& keys)
    {
        scene->ReleaseChildren();
        return AddToScene<Dialog>("Dialog", "{width = 200, height = 100, " + keys + "}", "dialog");
    }
};

TEST_F(DialogTest, ButtonsSendTheirNamesAsCommandsOnlyWhileItIsShown)
{
    Dialog& dialog = AddDialog(R"(onShow = noting 'show', onClose = noting 'close', onHide = noting 'hide',
        handleCommand = function(self, command) note(command) end,
        components = {{class = 'Button', name = 'ok', image = 'states', layout = noting 'layout'}, {name = 'no class'},
                      {class = 'Button', image = 'states', y = 50, onClick = noting 'own'}})");
    TakeNotes();
    Click({5, 5});
    EXPECT_EQ(TakeNotes(), "");

    dialog.Show();
    EXPECT_EQ(dialog.GetDialogState(), Dialog::State::Shown);
    Run("dialog:addComponent{class = 'Button', name = 'late', image = 'states', x = 100}");
    Click({5, 5});
    Click({5, 55});
    Click({105, 5});
    EXPECT_EQ(TakeNotes(), "show layout ok own late");

    Run("dialog:close()");
    Click({5, 5});
    dialog.Hide();
    EXPECT_EQ(TakeNotes(), "close hide");
    EXPECT_EQ(dialog.GetDialogState(), Dialog::State::Closed);
    EXPECT_TRUE(Eval("dialog:addComponent{} == nil").ToBool());
}

TEST_F(DialogTest, ScriptHearsTheMouseAndOnlyAPressInsideIsConsumed)
{
    Dialog& dialog = AddDialog(R"(modal = false,
        onMouseLeftDown = function(self, x, y, flag, number) note(x .. ',' .. y .. ',' .. tostring(flag) .. number) end)");
    const auto beneath = Create<Sprite>("Button", "{width = 400, height = 400, onClick = noting 'beneath'}");
    GameNode::MoveBehind(&dialog, beneath.Get());

    Click({10, 20});
    Click({300, 20});
    EXPECT_EQ(TakeNotes(), "10,20,false0 300,20,false0 beneath");
}

TEST_F(DialogTest, ShowCentresIt)
{
    const std::pair<const char*, PointF> cases[] = {
        {"x = 7", {7, 0}},
        {"autoCenter = true, width = 201", {411.5f, 334}},
        {"autoCenter = true, anchor = 'center', scale = 0.1", {512, 384}},
        {"autoCenter = true, dialogCenterOffsetY = -30", {412, 304}},
        {"autoCenter = true, layout = function(self) if self.shown then self.minWidth = 400 end end, "
         "onShow = function(self) self.shown = true end",
         {312, 334}},
        {"centerOnScreen = true, width = 201, scale = 2", {311, 284}},
        {"centerOnScreen = true, height = 0", {0, 0}},
    };
    for (const auto& [keys, location] : cases)
    {
        Dialog& dialog = AddDialog(keys);
        dialog.Show();
        EXPECT_EQ(dialog.GetLocation(), location) << keys;
    }

    scene->SetX(100);
    Dialog& inMovedScene = AddDialog("autoCenter = true");
    inMovedScene.Show();
    EXPECT_EQ(inMovedScene.GetScreenX(), 412);
}

TEST_F(DialogTest, GivenSizeWinsOverItsImageAndLayoutMayRoundAllPositions)
{
    EXPECT_EQ(AddDialog("image = 'nine'").GetSize(), PointF(200, 100));

    const Dialog& dialog = AddDialog("minWidth = 300, roundAllPositions = true, components = {{class = 'Sprite'}}");
    EXPECT_EQ(dialog.GetWidth(), 300);
    EXPECT_TRUE(
        dialog.GetComponents()->GetFirstChild()->GetGraphicsSettings()->HasFlag(eGraphicsSettingsFlag::RoundPos));
}

TEST_F(DialogTest, FillingTheScreenCoversItInUnitsWhateverTheResolution)
{
    window.pixels = {2560, 1440};
    window.units = {1280, 720};
    Dialog& dialog = AddDialog("width = 1024, height = 768");
    dialog.ScaleToFillScreen();
    EXPECT_EQ(dialog.GetScale(), PointF(1.25f, 1.25f));
}

TEST_F(DialogTest, CoverSpansTheScreenAndFadesWithTheDialog)
{
    SetScreenSize(64, 64);
    const Dialog& dialog = AddDialog("x = 500, scale = 0.1, alpha = 0.5, coverColor = {0.8, 1, 0, 0}");
    EXPECT_EQ(Draw().Count(Color(0.4f, 0, 0)), 64 * 64);

    Run("dialog:setup{coverColor = false}");
    EXPECT_EQ(Draw().GetDrawnBounds(), RectI());
    EXPECT_TRUE(Serialized(dialog)["coverColor"].IsTable());
}

TEST_F(DialogTest, RemovalGoesThroughTheCurrentSceneWhenThereIsOne)
{
    struct Host : GameNode, iDialogHost
    {
        void RemoveDialog(Dialog* dialog) override { dialog->SetObsolete(true); }
    };

    Dialog& dialog = AddDialog("");
    animTree->SetCurrentSceneSource(nullptr);
    dialog.RemoveFromScene();
    EXPECT_FALSE(dialog.IsObsolete());

    animTree->SetCurrentSceneSource([host = MakeSmart<Host>()] { return host.Get(); });
    dialog.RemoveFromScene();
    EXPECT_TRUE(dialog.IsObsolete());
    animTree->SetCurrentSceneSource(nullptr);
}

TEST_F(DialogTest, AnyHookMayDestroyIt)
{
    for (const std::string hook : {"onShow", "layout", "onClose", "onMouseLeftDown"})
    {
        const WeakPtr<Dialog> dialog = &AddDialog("autoCenter = true");
        Run("dialog." + hook + " = function() scene:releaseChildren() end");
        dialog.Get()->Show();
        Click({5, 5});
        if (!dialog.IsExpired())
            dialog.Get()->Close();
        EXPECT_TRUE(dialog.IsExpired()) << hook;
    }
}

} // namespace
} // namespace QV
