#include "engine/scene/AnimTree.h"
#include "tests/engine/scene/Box.h"
#include "tests/engine/scene/support/SceneTest.h"

namespace QV
{
namespace
{

using Testing::IsNear;

class AnimationDescriptionTest : public SceneTest
{
protected:
    AnimationDescriptionTest()
    {
        Run(R"(
            function play(...)
                group = node:beginAnimation()
                for number, step in ipairs{...} do node:addSequentialAnimation(number, step) end
            end
            function step(description) node:addSequentialAnimation(0, description) end
            function mark() marks = (marks or 0) + 1 end
            square = {{0, 0}, {100, 0}, {x = 100, y = 100}, {"no point"}, {0, 100}})");
    }

    void Play(const std::string& steps) { Run("play(" + steps + ")"); }
    int Marks() { return Eval("marks").ToInt(); }

    GameNode& node = AddToScene("GameNode", "{x = 50, y = 20}", "node");
};

TEST_F(AnimationDescriptionTest, MovementKeysPutTheNodeInPlaceOnTime)
{
    AddToScene("GameNode", "{x = 250, y = 220}", "goal");
    const struct
    {
        const char* steps;
        int ms;
        PointF expected;
    } cases[] = {
        {"{x = 150, duration = 100}", 50, {100, 20}},
        {"{dX = 100, dy = -20, duration = 100}", 100, {150, 0}},
        {"{dX = 5, x = 10}", 1, {55, 20}},
        {"{x = 100}, {x = 60, dY = 5}", 1, {110, 25}},
        {"{dX = 100, duration = 100, style = 'easeOut'}", 50, {125, 20}},
        {"{dX = 100, duration = 100, style = 'EaseOut'}", 50, {100, 20}},
        {"{dX = 100, duration = 100, style = 'back'}", 25, {31.3477f, 20}},
        {"{dX = 10, duration = 30}, {unknown = 1}, {dY = 100, duration = 100}", 40, {60, 30}},
        {"{dX = 100, duration = 100, delay = 20}, {dY = 100, duration = 100}", 50, {100, 50}},
        {"{path = square, smooth = 0, duration = 3000}", 2500, {50, 100}},
        {"{path = square, smooth = 0, duration = 300, pathLoops = 2}", 350, {50, 0}},
        {"{path = square, smooth = 0, duration = 300, pathLoops = 0}", 350, {50, 20}},
        {"{path = square, smooth = 0, duration = 400, closed = true}", 350, {0, 50}},
        {"{path = square, smooth = 0, duration = 400, closed = true}", 400, {0, 100}},
        {"{path = square, duration = 100, pathStart = 1, pathEnd = 2}", 100, {100, 100}},
        {"{path = square, duration = 300, pathStart = 7}", 150, {100, 50}},
        {"{path = square, duration = 100, smooth = math.huge}", 100, {0, 100}},
        {"{path = {{3, 4}}, duration = 100}", 100, {3, 4}},
        {"{path = {}, duration = 100}, {dX = 1}", 1, {51, 20}},
        {"{wave = {0, 0, amplitude = 10}, duration = 1000}", 250, {0, 10}},
        {"{wave = {x = 5, amplitudeStart = 10, amplitudeEnd = 0, angle = 0}, duration = 100}", 50, {10, 20}},
        {"{wave = {0, 0, 10, 10, 90, 180, 100, 100, 2}}", 200, {-10, 0}},
        {"{follow = {follow = goal}, duration = 100}", 50, {150, -100}},
        {"{follow = {follow = goal, offset = 0, target = {10, 0}}, duration = 100}", 100, {260, 220}},
        {"{follow = {offset = {20, 0}, target = {150, 20}}, duration = 100}", 50, {110, 20}},
    };
    for (const auto& [steps, ms, expected] : cases)
    {
        node.SetLocation(50, 20);
        Play(steps);
        Advance(ms);
        EXPECT_THAT(node.GetLocation(), IsNear(expected)) << steps;
        Run("QV.cancelAnimation(group)");
    }
}

TEST_F(AnimationDescriptionTest, InstantKeysActAtTheStartOfTheirStep)
{
    const std::pair<const char*, bool> visibility[] = {
        {"false", false}, {"0", true}, {"'flip'", false}, {"'invert'", true}};
    for (const auto& [value, visible] : visibility)
    {
        Play(std::string("{duration = 500, visible = ") + value + "}");
        Frame();
        EXPECT_EQ(node.IsVisible(), visible) << value;
    }

    factory.Register<Box>("Box");
    Play("{newChild = {class = 'Box', name = 'drawn'}}, {newchild = {class = 'GameNode'}, call = mark}");
    Frame();
    EXPECT_TRUE(Eval("node:firstChild().name == 'drawn' and node:firstChild().sibling == nil and marks == 1"));

    Play("{dX = 10, duration = 500, remove = false}");
    Frame();
    EXPECT_TRUE(Eval("node.__deleted"));
}

TEST_F(AnimationDescriptionTest, ACommandReachesItsTargetWithTheDescribedNodeWhileThatLives)
{
    struct Receiver : GameNode
    {
        bool HandleCommand(const utf8string& command, BaseObject* sender) override
        {
            received.emplace_back(command, sender);
            return true;
        }
        std::vector<std::pair<utf8string, BaseObject*>> received;
    };
    const auto receiver = MakeSmart<Receiver>();
    SetGlobal("receiver", receiver);
    const decltype(receiver->received) expected = {{"open", &node}, {"close", nullptr}};

    Play("{command = 'open', target = receiver}, {remove = true}, {delay = 100}, {command = 'close', target = "
         "receiver}");
    Advance(100);
    EXPECT_EQ(receiver->received, expected);
}

TEST_F(AnimationDescriptionTest, AFunctionDelayWaitsUntilItReturnsFalse)
{
    Play("{delay = function() mark() return marks < 3 end}, {x = 0}");
    Advance(2 * FrameMs);
    EXPECT_EQ(node.GetX(), 50);
    Frame();
    EXPECT_EQ(node.GetX(), 0);
    EXPECT_EQ(Marks(), 3);
}

TEST_F(AnimationDescriptionTest, ASimultaneousBlockLastsAsLongAsItsLongestStep)
{
    const GameNode& other = AddToScene("GameNode", "{}", "other");
    Run(R"(play({delay = 100})
           node:beginSimultaneousAnimation()
           step{path = square, duration = 200, pathLoops = 3}
           step{client = other, dX = 100, duration = 200}
           node:endSimultaneousAnimation()
           step{call = mark})");
    Advance(200);
    EXPECT_FLOAT_EQ(other.GetX(), 50);
    Advance(499);
    EXPECT_EQ(Marks(), 0);
    Advance(1);
    EXPECT_EQ(Marks(), 1);
}

TEST_F(AnimationDescriptionTest, CancelAnimationsKnowsItsKeywords)
{
    Play("{dX = 100, duration = 100}, {call = mark}");
    Run("node:cancelAnimations('everything')");
    EXPECT_THAT(TakeLog(), testing::HasSubstr("Unrecognized keyword."));
    Advance(10);
    Run("node:cancelAnimations()");
    Advance(200);
    EXPECT_FLOAT_EQ(node.GetX(), 60);
    EXPECT_EQ(Marks(), 0);
}

TEST_F(AnimationDescriptionTest, WithoutASceneOrASequenceNothingRuns)
{
    animTree->SetCurrentSceneSource(nullptr);
    Play("{call = mark}, 5");
    AnimTree::AddGroupToCurrentScene()->Add(Modifier::FromLuaValue(Eval("mark")));
    Frame();
    EXPECT_TRUE(Eval("group == nil and QV.anim.animation('name') == nil and marks == nil"));
    EXPECT_THAT(TakeLog(), testing::HasSubstr("Missing description table."));
}

} // namespace
} // namespace QV
