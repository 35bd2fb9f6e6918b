#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Process.h"
#include "engine/scene/modifiers/ModifierFraction.h"
#include "engine/script/ObjectFactory.h"
#include "tests/play/driver/Driver.h"
#include "tests/play/driver/TestContent.h"

#include <filesystem>

namespace QV::Testing
{
namespace
{

using testing::HasSubstr;
using testing::Not;

class ApplicationTest : public testing::Test
{
protected:
    /// Changes the application script's text.
    void EditSetup(const char* from, const char* to)
    {
        utf8string script = content.Read("script/Application.lua");
        script.Replace(from, to);
        content.Write("script/Application.lua", script);
    }

    TestContent content;
    Driver game{{.content = content.Path()}};
};

TEST_F(ApplicationTest, AFailedStartUpSaysWhyAndGivesAnExitCode)
{
    const struct
    {
        const char* file;
        const char* text;
        const char* reason;
    } cases[] = {
        {"branding/branding.lua", nullptr, "Couldn't find 'branding/branding.lua'"},
        {"script/Application.lua", "return 5", "returns no list of components"},
        {"script/Application.lua", "this is no Lua", "script/Application.lua:1:"},
        {"script/Application.lua", "return {{name = 'GameTree'}}", "lists no \"TaskManager\""},
        {"script/Application.lua", "return {{name = 'ResourceManager', gameResources = 'x.lua'}}",
         "x.lua does not exist"},
    };
    for (const auto& [file, text, reason] : cases)
    {
        const std::string original = content.Read(file);
        if (text)
            content.Write(file, text);
        else
            std::filesystem::remove(content.Path(file));
        game.Log().Clear();

        const Application& application = game.Start();
        game.TakeScriptError();
        EXPECT_FALSE(application.IsRunning()) << reason;
        EXPECT_EQ(application.GetExitCode(), 1) << reason;
        EXPECT_THAT(game.Log().Text(), HasSubstr(reason));
        content.Write(file, original);
    }
}

TEST_F(ApplicationTest, AnEntryBeforeWhatItNeedsIsSkipped)
{
    EditSetup("{name = \"Random\"},", "{name = 'InputHandler'}, {name = 'activateScene'}, {name = 'PlayTest'}, {},");
    EXPECT_TRUE(game.Start().IsRunning());
    EXPECT_THAT(game.Log().Errors(), HasSubstr("skipping \"InputHandler\""));
    EXPECT_TRUE(game.RunUntil("scene and doPlaytest"));
}

TEST_F(ApplicationTest, ASecondInstanceLeavesAndTouchesNoSavedFile)
{
    const InstanceLock first(Platform::GetUserDataDir() + "/Test Game.lock");
    const Application& second = game.Start();

    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(second.GetExitCode(), 0);
    EXPECT_EQ(second.GetWindow(), nullptr);
    game.Stop();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Platform::GetUserDataDir()), {}), 1);
}

TEST_F(ApplicationTest, TheNumberSpinnersNameMakesAPlainFraction)
{
    game.Start();
    const auto made = GetServices().objectFactory->CreateSharedObject("ModifierNumberSpinner");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(typeid(*made) == typeid(ModifierFraction));
}

TEST_F(ApplicationTest, SettingsSurviveARestartInTheUsersFolder)
{
    const std::string folder = game.Start().GetSavedDataDir().str();
    EXPECT_THAT(folder, testing::StartsWith(Platform::GetUserDataDir()));
    EXPECT_THAT(folder, testing::EndsWith("/Games/Test Game"));
    game.Run("QV.settings.musicvolume = 0.25");

    game.Start();
    EXPECT_EQ(game.Number("QV.settings.musicvolume"), 0.25);
}

TEST_F(ApplicationTest, LocalisedFilesHideTheGeneralOnes)
{
    content.Write("branding/branding.lua", "language = 'de'; languageNameFromLCID = {de = 'de.lproj'}");
    content.Write("script/Text.lua", "texts.HELLO = 'Hello'");
    content.Write("localization/de.lproj/script/Text.lua", "texts.HELLO = 'Hallo'; texts.DIGIT_GROUPING_SYMBOL = '.'");
    Application& application = game.Start();

    EXPECT_EQ(game.Text("QV.getText('HELLO') .. ' ' .. QV.toNumberString(1234.5, true)"), "Hallo 1.234");

    game.Run("site = 'https://example.com/go'; onlineGameName = 'a game'");
    const std::string url = application.BuildSiteUrl("site", "up", "", {"x", "y"}).str();
    for (const char* part : {"https://example.com/go?", "ac=up", "lang=de-DE", "pf=win", "replace1=x", "replace2=y"})
        EXPECT_THAT(url, HasSubstr(part));
    EXPECT_THAT(url, Not(HasSubstr("&id=")));
}

class SceneManagerTest : public ApplicationTest
{
protected:
    SceneManagerTest()
    {
        content.Write("script/Test.lua", R"(
            events = {}
            local function note(event) return function(self) table.insert(events, self.name .. " " .. event) end end
            for _, name in ipairs({"start", "next", "splash"}) do
                scenes[name] = {class = "Scene", onActivate = note("on"), onDeactivate = note("off")}
            end
            scenes.relay = {class = "Scene", onActivate = function() gotoScene("next") end}
            scenes.sprite = {class = "Sprite"}
            dialogs.question = {class = "Dialog", onShow = note("shown"), onHide = note("hidden")})");
        application = &game.Start();
        game.Step(2);
    }

    std::string TakeEvents()
    {
        return game.Run("local all = table.concat(events, ', ') events = {} return all").ToString().str();
    }

    Application* application;
};

TEST_F(SceneManagerTest, ASwitchTakesTwoFramesAndOneForTheSplash)
{
    EXPECT_EQ(TakeEvents(), "start on");

    game.Run("old = scene; gotoScene('splash'); gotoScene('next')");
    game.Step();
    EXPECT_EQ(TakeEvents(), "");
    game.Step();
    EXPECT_EQ(TakeEvents(), "start off, next on");
    EXPECT_TRUE(game.IsTrue("old.__deleted"));

    game.Run("gotoScene('splash')");
    game.Step();
    EXPECT_EQ(TakeEvents(), "next off, splash on");
}

TEST_F(SceneManagerTest, ARequestFromAHookIsKeptAndABadOneChangesNothing)
{
    game.Run("gotoScene('relay')");
    EXPECT_TRUE(game.RunUntil("scene.name == 'next'", 100));

    for (const std::string name : {"missing", "sprite"})
    {
        game.Run("gotoScene('" + name + "')");
        game.Step(3);
        EXPECT_EQ(game.Text("scene.name"), "next");
        EXPECT_THAT(game.Log().Errors(), HasSubstr(name));
    }
    EXPECT_TRUE(game.IsTrue("createScene({class = 'Sprite'}) == nil"));
}

TEST_F(SceneManagerTest, DialogsAreCreatedOpenedClosedAndRemoved)
{
    TakeEvents();
    EXPECT_TRUE(game.IsTrue("scene:openDialog('question') == nil"));

    game.Run("scene:createDialog('question'); scene:openDialog('question'); scene:closeDialog('question')");
    EXPECT_TRUE(game.IsTrue("scene:hasDialog('question')"));
    game.Run("scene:removeDialog('question')");
    EXPECT_TRUE(game.IsTrue("scene:getDialog('question') == nil"));
    EXPECT_EQ(TakeEvents(), "question shown, question hidden");

    game.Run(R"(
        scene:openDialog({class = "Dialog", name = "a", onHide = function() scene:removeDialog("b") end})
        scene:openDialog({class = "Dialog", name = "b"}))");
    GetCurrentScene()->ClearDialogs();
    EXPECT_TRUE(GetCurrentScene()->GetDialogs().empty());
}

TEST_F(SceneManagerTest, AnActionOpensItsDialogOnceAndMayQuit)
{
    TakeEvents();
    const auto action = std::make_shared<ActionParameters>();
    action->values = {{"dialog", "question"}};
    application->SendMessage(Message(MessageId::ApplicationAction, action));
    application->SendMessage(Message(MessageId::ApplicationAction, action));
    game.Step();
    EXPECT_EQ(TakeEvents(), "question shown");

    action->values = {{"action", "quit"}};
    application->SendMessage(Message(MessageId::ApplicationAction, action));
    game.Step();
    EXPECT_FALSE(game.IsRunning());
}

TEST_F(SceneManagerTest, TheCurrentSceneMayVetoClosingTheWindow)
{
    struct StubbornScene : Scene
    {
        bool OnCloseRequest() override { return true; }
    };
    GetServices().objectFactory->Register<StubbornScene>("StubbornScene");
    game.Run("scenes.stubborn = {class = 'StubbornScene'}; gotoScene('stubborn')");
    game.Step(2);
    game.RequestClose();
    EXPECT_TRUE(game.IsRunning());

    game.Run("gotoScene('next')");
    game.Step(2);
    game.RequestClose();
    EXPECT_FALSE(game.IsRunning());
}

TEST_F(SceneManagerTest, LoadsObjectsFromAScript)
{
    content.Write("room.lua",
                  "room = {objects = {{object = {class = 'Sprite', name = 'a'}}, {}, {object = {class = 'Layer'}}}}");
    const SmartPtr<GameNode> node = MakeSmart<GameNode>("holder");
    LoadObjectsFromScript(*node, "room.lua", "room");

    EXPECT_EQ(node->GetName(), "holder (room.lua)");
    EXPECT_EQ(node->GetChildren().size(), 2u);
    EXPECT_TRUE(game.IsTrue("room == nil"));
}

} // namespace
} // namespace QV::Testing
