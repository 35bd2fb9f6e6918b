#include "engine/framework/Scene.h"
#include "engine/script/LuaState.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/level/ObjectButton.h"
#include "source/cm/tasks/Task.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Object.h"
#include "tests/source/cm/support/LevelTest.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

using namespace QV;

namespace
{

using Highlight = Object::HighlightState;

constexpr PointF OnTheBox{150, 150};
constexpr PointF OnTheFloor{900, 900};

/// Runs for good, and tells the script of clicks.
class ClickTask : public Task
{
public:
    bool Update(int) override { return false; }
    bool Click(float, float) override { return GetLuaGlobal("note")("task").ToBool(); }
    SmartPtr<Object> GetMouseOverObject() const override { return GetLuaGlobal("claimed").ToObject<Object>(); }
};

/// Goes on to the next level as the game's scene does.
class ReleasingScene : public Scene
{
public:
    bool HandleCommand(const utf8string& command, BaseObject*) override
    {
        if (command == "nextLevel")
            ReleaseCurrentLevel();
        return true;
    }
};

/// Every handler notes its name in `calls`, and the one named by `taker` takes the input.
class LevelInputTest : public LevelTest
{
protected:
    void RegisterClasses(ObjectFactory& factory) override { factory.Register<ReleasingScene>("ReleasingScene"); }

    void SetUp() override
    {
        AddImage("crumb", {20, 20});
        AddScript(R"(
            scenes.start = {class = "ReleasingScene"}
            calls = ''
            function note(name) calls = calls .. name .. ' '; return name == taker end
            function noting(name) return function() return note(name) end end)");
        level = &LoadLevel(R"(
            onMouseDown = noting('level.down'), onClick = [[noting('level.click')]], onMouseUp = noting('level.up'),
            eventDesc = {class = 'Event', onClick = noting('event.click'), onMouseUp = noting('event.up')})");
        box = &AddBox("box",
                      "onMouseDown = noting('box.down'), onClick = noting('box.click'), onMouseUp = noting('box.up')");
    }

    Object& AddBox(const std::string& name, const std::string& fields)
    {
        return Add<Object>("{class = 'Object', baseAnimation = 'box', clickable = true, x = 100, y = 100, name = '" +
                           name + "', " + fields + "}");
    }

    void StartClickTask() { level->GetTaskSystem()->StartTask(std::make_shared<ClickTask>(), nullptr); }

    std::string TakeCalls() { return Run("local taken = calls; calls = ''; return taken").ToString().str(); }

    std::string HoverAt(PointF point)
    {
        game.MoveTo(OnTheFloor);
        game.MoveTo(point);
        return Text("level.mouseOverObject and level.mouseOverObject.name or ''");
    }

    Level* level = nullptr;
    Object* box = nullptr;
};

TEST_F(LevelInputTest, ClickGoesThroughTheStagesUntilOneTakesIt)
{
    StartClickTask();
    std::string expected = "level.down box.down ";
    for (const std::string stage :
         {"task", "event.click", "level.click", "box.click", "level.up", "box.up", "event.up"})
    {
        Run("taker = '" + stage + "'");
        game.Click(OnTheBox);
        EXPECT_EQ(TakeCalls(), expected += stage + " ");
    }

    game.Click(OnTheFloor);
    EXPECT_EQ(TakeCalls(), "level.down task level.up event.up ");
}

TEST_F(LevelInputTest, HighlightFollowsHoverAndPressAcrossAGroup)
{
    Object& chair = AddBox("chair", "x = 200");
    box->AddObjectToController(&chair);
    Run("box.onMouseOver = noting('over'); box.onMouseOut = noting('out')");

    game.MoveTo(OnTheBox);
    game.MoveTo({250, 150});
    EXPECT_EQ(chair.GetHighlightState(), Highlight::Highlighted);
    game.Press();
    EXPECT_EQ(chair.GetHighlightState(), Highlight::Down);
    game.Release();
    EXPECT_EQ(chair.GetHighlightState(), Highlight::Highlighted);
    game.MoveTo(OnTheFloor);
    EXPECT_EQ(chair.GetHighlightState(), Highlight::None);
    EXPECT_THAT(TakeCalls(), testing::MatchesRegex("over level.down box.down .*event.up out "));
}

TEST_F(LevelInputTest, HoverPrefersTheSmallThenTheFrontmostOfWhatIsShown)
{
    Object& crumb = AddBox("crumb", "baseAnimation = 'crumb', x = 140, y = 140");
    Object& front = AddBox("front", "y = 120");
    EXPECT_EQ(HoverAt(OnTheBox), "crumb");
    crumb.SetAlpha(0);
    EXPECT_EQ(HoverAt(OnTheBox), "front");
    front.SetVisible(false);
    EXPECT_EQ(HoverAt(OnTheBox), "box");
    Run("box.clickable = false");
    EXPECT_EQ(HoverAt(OnTheBox), "");
}

TEST_F(LevelInputTest, ATaskMayClaimTheHoverButAPausedLevelHasNone)
{
    StartClickTask();
    Run("claimed = box");
    EXPECT_EQ(HoverAt({700, 700}), "box");

    Run("level:incPaused()");
    level->UpdateMouseOver(OnTheBox.x, OnTheBox.y);
    EXPECT_EQ(level->GetMouseOverObject(), nullptr);
}

TEST_F(LevelInputTest, MovesReachTheLevelAndThenTheEvent)
{
    game.MoveTo(OnTheFloor);
    Run("function level:onMouseMoved(x, y) return note('level:' .. x .. ',' .. y) end "
        "function event:onMouseMoved(x, y, held) return note('event:' .. x .. ',' .. tostring(held)) end");

    game.MoveTo({600, 700});
    EXPECT_EQ(TakeCalls(), "level:600,700 event:600,false ");
    game.Press();
    TakeCalls();
    game.MoveTo({800, 700});
    EXPECT_EQ(TakeCalls(), "level:800,700 event:800,true ");
}

TEST_F(LevelInputTest, KeysClickOnlyInAStory)
{
    StartClickTask();
    Run("taker = 'task'");
    game.PressKey(GLFW_KEY_SPACE);
    EXPECT_EQ(TakeCalls(), "");

    level->StartStory(false, false, false);
    for (const int key : {GLFW_KEY_SPACE, GLFW_KEY_ENTER, GLFW_KEY_ESCAPE})
        game.PressKey(key);
    EXPECT_EQ(TakeCalls(), "task task ");
}

TEST_F(LevelInputTest, HandlerMayRemoveItsObjectAndEndTheLevel)
{
    const WeakPtr<Level> weakLevel = level;
    Run("level:handleTrigger('levelDone', {})");
    ASSERT_TRUE(GetCurrentLevel());

    GetLuaGlobals()["removeBox"] = [this] { box->SetObsolete(true); };
    Run("function box:onClick() removeBox(); level:handleTrigger('nextLevel', {}) end");
    game.Click(OnTheBox);
    game.Step();
    EXPECT_TRUE(weakLevel.IsExpired());
}

TEST_F(LevelInputTest, InterfaceButtonsSendTheirNamesToTheScene)
{
    Run(R"(function button(name, x) return {class = 'Button', name = name, image = 'box:test', x = x, y = 500} end
           function scene:handleCommand(name) note(name) end)");
    level->CreateGui(Eval("button('old', 0)"), Eval("button('old', 200)"));
    level->CreateGui(Eval("button('hud', 0)"), {});
    level->CreateMenuBar(Eval("{class = 'Sprite', children = {button('menu', 400)}}"));

    for (const float x : {50.0f, 250.0f, 450.0f})
        game.Click(PointF(x, 550));
    EXPECT_EQ(TakeCalls(), "hud level.down level.up event.up menu ");
}

TEST_F(LevelInputTest, ScriptedAnimationReplacesTheButtonAndTheMessage)
{
    const auto button = MakeSmart<Button>();
    const SmartPtr<GameNode> message = level->GetMessageLayer()->AddChild(new GameNode);
    Run("function taskSystem:createAnimation(name) note(name) end");

    level->PlayScriptedAnimation(button, "giveUp");
    EXPECT_FALSE(button->IsEnabled() || button->IsVisible());
    EXPECT_TRUE(message->IsObsolete());
    EXPECT_EQ(TakeCalls(), "giveUp ");
}

TEST_F(LevelInputTest, CancellingASelectionMakesItClickableAgain)
{
    for (const auto& [method, clickable] : {std::pair("resetSelectedObject", false), {"cancelSelectedObject", true}})
    {
        Run("box.selected = true; box.clickable = false; level.selectedObject = box");
        level->CallHook(method);
        EXPECT_TRUE(IsTrue("not box.selected and level.selectedObject == nil"));
        EXPECT_EQ(box->IsClickable(), clickable);
    }
}

TEST_F(LevelInputTest, ObjectButtonShowsItsStateOnTheObject)
{
    Run("box.clickable = false");
    const auto button = MakeSmart<ObjectButton>(box);
    button->GetOnClick() = Eval("noting('button')");
    level->GetButtonLayer()->AddChild(button.Get());

    game.MoveTo(OnTheBox);
    EXPECT_EQ(box->GetHighlightState(), Highlight::Highlighted);
    game.Press();
    EXPECT_EQ(box->GetHighlightState(), Highlight::Down);
    game.Release();
    game.MoveTo(OnTheFloor);
    EXPECT_EQ(box->GetHighlightState(), Highlight::None);
    EXPECT_EQ(TakeCalls(), "button ");

    box->SetObsolete(true);
    game.Step();
    button->GetLuaField("isInsideOverride") = Eval("function(self, x) return x > 800 end");
    game.Click(OnTheFloor);
    EXPECT_EQ(TakeCalls(), "button ");
}

} // namespace
