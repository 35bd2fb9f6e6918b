#include "engine/core/messages/Message.h"
#include "tests/engine/io/support/IoTest.h"

namespace QV::Testing
{
namespace
{

struct Node : RefCount, LuaObject
{
    void SetSourceName(const utf8string& name) { sourceName = name; }

    utf8string sourceName;
};

struct Window : Node
{
};

using DataManagerTest = IoTest;

TEST_F(DataManagerTest, TextsFallBackToThePlatformVariant)
{
    EXPECT_FALSE(data.HasText("ok")) << "there is no table yet";
    Run("texts = {ok = 'OK', ok_WIN = 'other', quit_WIN = 'Exit', five = 5, blank = ''}");

    const std::tuple<const char*, const char*, bool> cases[] = {
        {"ok", "OK", true}, {"quit", "Exit", true}, {"five", "", false}, {"blank", "", true}, {"no|ok", "", false}};
    for (const auto& [key, text, exists] : cases)
    {
        EXPECT_EQ(data.GetText(key), text) << key;
        EXPECT_EQ(data.HasText(key), exists) << key;
    }
    data.GetText("five");
    data.GetText("");
    data.HasText("probed");
    EXPECT_EQ(TakeLog(), "Missing text 'five'.\nMissing text 'no|ok'.\n");
}

TEST_F(DataManagerTest, NodesAreCreatedFromTheirTableAndNamedAfterIt)
{
    factory.Register<Node>("Node");
    factory.Register<Window>("Window");
    Run(R"(blueprints = {cup = {class = 'Node'}, text = 'no table'}
           dialogs = {pause = {class = 'Window'}, plain = {class = 'Node'}})");

    EXPECT_EQ(data.CreateFromBlueprint<Node>("cup")->sourceName, "@blueprints.cup");
    EXPECT_EQ(data.CreateDialogFromData<Window>("pause")->sourceName, "@dialogs.pause");
    EXPECT_FALSE(data.CreateDialogFromData<Window>("plain"));
    EXPECT_FALSE(data.CreateFromBlueprint<Node>("text"));
    EXPECT_FALSE(data.CreateSceneFromData<Node>("cup"));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(DataManagerTest, OnlyAFullScreenSwitchReloadsTheScripts)
{
    lua.RunString("runs = (runs or 0) + 1", 1);

    data.OnMessage(Message(MessageId::WindowResized));
    EXPECT_EQ(Eval("runs").ToInt(), 1);
    data.OnMessage(Message(MessageId::FullScreenChanged));
    EXPECT_EQ(Eval("runs").ToInt(), 2);
}

} // namespace
} // namespace QV::Testing
