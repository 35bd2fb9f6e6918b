#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Object.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

using LevelObjectsTest = LevelTest;

/// "a(b c)" for a node a with the children b and c; the game layer's own children in the order of their names.
std::string DescribeTree(const GameNode& parent, bool sorted)
{
    std::vector<std::string> children;
    for (const auto& child : parent.GetChildren())
        children.push_back(child->GetName().str() +
                           (child->GetFirstChild() ? "(" + DescribeTree(*child, false) + ")" : ""));
    if (sorted)
        std::ranges::sort(children);

    std::string text;
    for (const std::string& child : children)
        text += (text.empty() ? "" : " ") + child;
    return text;
}

TEST_F(LevelObjectsTest, ShowRuleAndUpgradesDecideWhichVariantIsCreated)
{
    Level& level = LoadLevel();
    Run("level:addShowObjectKeyword('story_room1_end', 3); level:addShowObjectKeyword('story_end', 3)");
    GetCurrentPlayer()->SetUpgradeSelection("floor", "b", false);
    GetCurrentPlayer()->BuyUpgrade("oven");
    const struct
    {
        std::string fields;
        bool created;
    } cases[] = {{"", true},
                 {"createItem = false", false},
                 {"defaultShow = false", false},
                 {"defaultShow = false, showExceptions = {'other', 'test'}", true},
                 {"showExceptions = {'room1_3'}", false},
                 {"showExceptions = {'story_end'}", false},
                 {"showExceptions = {'story_room1_end'}", true},
                 {"upgradeChoice = 'b'", false},
                 {"upgradeGroup = 'wall', upgradeChoice = 'default'", true},
                 {"upgradeGroup = 'wall', upgradeChoice = 'a'", false},
                 {"upgradeGroup = 'floor'", false},
                 {"upgradeGroup = 'floor', upgradeChoice = 'b'", true},
                 {"upgradeGroup = 'oven'", true},
                 {"upgradeGroup = 'choice_soup'", false}};

    for (const auto& [fields, created] : cases)
    {
        const auto sprite = level.CreateObject(Eval("{name = 'it', object = {class = 'Sprite', " + fields + "}}"));
        EXPECT_EQ(sprite && sprite->GetName() == "it", created) << fields;
    }
}

TEST_F(LevelObjectsTest, CreationCallsTheHooksAroundAdding)
{
    LoadLevel();
    GetCurrentPlayer()->SetUpgradeSelection("floor", "b", false);
    Run(R"(calls = ''
        local function note(text) calls = calls .. text .. ':' .. #level:getObjects() .. ' ' end
        function level:onObjectCreated(object, setup) note(object.name .. '/' .. tostring(setup and setup.showBoughtEffect)) end
        level:add{name = 'a', object = {class = 'Object', upgradeGroup = 'floor', upgradeChoice = 'b',
            onCreate = function() note('create') end, onLink = function() note('link') end}}
        level:add{name = 'b', class = 'SpriteExt', object = {class = 'Object', upgradeGroup = 'floor'}})");

    EXPECT_EQ(Text("calls"), "create:0 link:1 a/2:1 b/nil:1 ");
    EXPECT_EQ(Get<SpriteExt>("level:getSpriteExt('b')").GetAppearance("choice"), "b");
}

TEST_F(LevelObjectsTest, UidsNestObjectsEvenWhenTheirChainsAreBroken)
{
    AddScript(R"(function node(name, uid, child, sibling, create)
        return {name = name, object = {class = 'Sprite', __uid = uid, childUid = child, siblingUid = sibling,
                                       createItem = create}}
    end)");
    const std::pair<std::string, std::string> cases[] = {
        {"node('a', 1, 5), node('c', 7), node('b', 5, nil, 7)", "a(b c)"},
        {"node('a', 1, 5), node('b', 5, nil, 7, false), node('c', 7)", "a(c)"},
        {"node('a', 1, 5), node('b', 5, nil, 7), node('c', 7, nil, 5)", "a(b c)"},
        {"node('a', 1, 1), node('b', 2, 9)", "a b"},
        {"node('a', 1, 2), node('b', 2, 1)", "a(b)"}};

    for (const auto& [objects, tree] : cases)
        EXPECT_EQ(DescribeTree(*LoadLevel("objects = {" + objects + "}").GetGameLayer(), true), tree) << objects;
}

TEST_F(LevelObjectsTest, LookupsGoByClassAndDepthAndSkipWhatIsRemoved)
{
    Level& level = LoadLevel(R"(objects = {
        {class = 'Sprite', name = 'twin', children = {{class = 'Object', name = 'twin'},
                                                      {class = 'Station', name = 'nested'}}},
        {class = 'Station', name = 'seat'},
        {class = 'Object', name = 'gone', children = {{class = 'Character', name = 'inside'}}}})");
    level.GetObject("gone")->SetObsolete(true);

    EXPECT_EQ(Text("level:getSpriteExt('twin').className .. level:getObject('twin').className"), "SpriteObject");
    EXPECT_EQ(level.GetSpriteExt("twin"), level.GetObject("twin"));
    EXPECT_TRUE(IsTrue("level:getStation('seat') and not level:getStation('nested') and level:getObject('nested')"));
    EXPECT_TRUE(
        IsTrue("not level:getCharacter('inside') and #level:getCharacters() == 0 and #level:getObjects() == 3"));
    EXPECT_THAT(level.CollectChildClassNames("Station"), testing::ElementsAre("seat"));
}

TEST_F(LevelObjectsTest, ScriptQueriesAnswerForMasksResourcesAndTargets)
{
    const auto rightHalf = [](int x, int) { return x >= 8 ? Color::White : Color::Black; };
    Testing::Picture(16, 4, rightHalf).WritePng(content.Path("mask.png"), true);
    AddResource("{class = 'Mask', id = 'half', sections = 'test', file = 'mask.png'}");
    LoadLevel("objects = {{class = 'SpriteExt', name = 'prop', x = 30, y = 40}}");

    Run("for _ = 1, 20 do local p = level:getPointInMask('half:test'); assert(p.x >= 8 and p.x < 16 and p.y < 4) end");
    EXPECT_TRUE(IsTrue("level:getPointInMask('none') == nil"));
    EXPECT_TRUE(IsTrue("level:hasResource('box', 'test') and not level:hasResource('box', 'other')"));
    EXPECT_EQ(Number("level.targetToWorldPos('prop').x + level:targetToWorldPos({1, 2}).y"), 32);
    EXPECT_EQ(Text("level.iconSection"), "test_icons");

    EXPECT_TRUE(IsTrue("level:canWalkTo('nobody')"));
    Run("level.validPosition = {900, 900}");
    EXPECT_TRUE(IsTrue("level:canWalkTo('prop') and not level:canWalkTo('nobody')"));
}

} // namespace
