#include "tests/engine/scene/Box.h"
#include "tests/engine/scene/support/SceneTest.h"

namespace QV
{
namespace
{

using Testing::IsNear;

class GameNodeTest : public SceneTest
{
protected:
    GameNodeTest()
    {
        factory.Register<Box>("Box");
        Run(R"lua(
            ticks = ""
            -- Adds a child, known to scripts under its name, that records its ticks and runs its action once.
            function add(parent, name)
                _G[name] = parent:newChild{class = "GameNode", name = name, onTick = function(self)
                    ticks = ticks .. name
                    local action = self.action
                    self.action = nil
                    if action then action(self) end
                end}
                return _G[name]
            end
            function shape(node)
                local text, child = "", node:firstChild()
                while child do
                    text = text .. child.name .. (child:firstChild() and "(" .. shape(child) .. ")" or "")
                    child = child.sibling
                end
                return text
            end
            function rebuild()
                scene:releaseChildren()
                add(scene, "a") add(scene, "b") add(scene, "c") add(b, "x")
                ticks = ""
            end
            rebuild())lua");
    }

    GameNode& Node(const char* global) { return *Eval(global).ToObject<GameNode>(); }
    utf8string Shape() { return Eval("shape(scene)").ToString(); }
};

TEST_F(GameNodeTest, RelinkingMovesNodesAndRefusesWhatWouldBreakTheTree)
{
    const SmartPtr<GameNode> loose = Create<GameNode>("GameNode", "{}", "loose");
    const std::pair<const char*, const char*> cases[] = {
        {"scene:addChild(a)", "b(x)ca"},   {"c:bringToFront()", "ab(x)c"},       {"c:sendToBack()", "cab(x)"},
        {"a:moveInFrontOf(x)", "b(xa)c"},  {"c:moveBehind(a)", "cab(x)"},        {"a:moveBehind(c)", "b(x)ac"},
        {"x:becomeChildOf(a)", "a(x)bc"},  {"x:addChild(b)", "ab(x)c"},          {"a:addChild(a)", "ab(x)c"},
        {"b:moveBehind(x)", "ab(x)c"},     {"a:moveBehind(a)", "ab(x)c"},        {"a:moveInFrontOf(a)", "ab(x)c"},
        {"a:moveBehind(loose)", "ab(x)c"}, {"a:moveInFrontOf(loose)", "ab(x)c"}, {"a:moveBehind(nil)", "ab(x)c"},
        {"b:becomeChildOf(x)", "ab(x)c"},  {"loose:bringToFront()", "ab(x)c"},
    };
    for (const auto& [code, expected] : cases)
    {
        Run("rebuild()");
        Run(code);
        EXPECT_EQ(Shape(), expected) << code;
        for (const char* name : {"a", "b", "c", "x"})
            EXPECT_EQ(Node(name).GetRefCount(), 1) << code;
    }
}

TEST_F(GameNodeTest, RemovalWaitsForThePurgeAndRelinkingRevokesIt)
{
    Run("a:remove() b:remove() c:addChild(a)");
    EXPECT_EQ(Shape(), "b(x)c(a)");
    EXPECT_TRUE(Eval("scene:child('x') == nil and scene:child() == b"));

    gameTree->SetObsolete(true);
    Frame();
    EXPECT_EQ(Shape(), "c(a)");
    EXPECT_TRUE(Eval("b.__deleted and x.__deleted"));
    EXPECT_EQ(gameTree->GetRefCount(), 1) << "no list owns the root";
}

TEST_F(GameNodeTest, TickSurvivesWhateverAScriptDoesToTheTree)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "abxc"},
        {"a.action = function() add(scene, 'd') end", "abxcd"},
        {"a.action = function() add(scene, 'd'):sendToBack() end", "abxc"},
        {"b.action = function() a:bringToFront() end", "abxc"},
        {"b.action = function() b:remove() end", "abxc"},
        {"a.action = function() b.suspended = true c.visible = false end", "ac"},
        {"a.action = function() c:remove() end", "abx"},
        {"a.action = function() scene:releaseChildren() collectgarbage() end", "a"},
        {"x.action = function() scene:releaseChildren() end", "abx"},
        {"b.action = function() b:moveBehind(scene) end", "abxc"},
        {"a.action = function() a:moveBehind(scene) b:moveBehind(scene) end", "ac"},
        {"gameTree.suspended = true", ""},
    };
    for (const auto& [code, expected] : cases)
    {
        Run("gameTree:releaseChildren() gameTree:addChild(scene) rebuild()");
        Run(code);
        Frame();
        EXPECT_EQ(Eval("ticks").ToString(), expected) << code;
    }
}

TEST_F(GameNodeTest, ANewChildsScriptMayReleaseItsFutureParent)
{
    Run("vandal = {class = 'GameNode', init = function() scene:releaseChildren() end}");
    for (const char* code : {"a:newChild(vandal)", "a:setup{children = {vandal, vandal}}"})
    {
        Run("rebuild()");
        Run(code);
        EXPECT_TRUE(Eval("a.__deleted")) << code;
    }
}

TEST_F(GameNodeTest, OnTickReplacesTheNativeTickUntilItIsCleared)
{
    struct Clock : GameNode
    {
        void Tick(int ms) override { total += ms; }
        int total = 0;
    };
    const auto clock = MakeSmart<Clock>();
    scene->AddChildShared(clock);
    SetGlobal("clock", clock);

    Frame(10);
    Run("clock.onTick = function(self, ms) self:tick(2 * ms) error('broken') end");
    Frame(10);
    Frame(10);
    EXPECT_THAT(TakeError(), testing::HasSubstr("broken"));
    EXPECT_EQ(clock->total, 50);

    Run("clock:reset()");
    Frame(10);
    EXPECT_EQ(clock->total, 60);
}

TEST_F(GameNodeTest, SearchesGoInPreOrder)
{
    Run("c.name = 'x' c.tag = 7 x.tag = 7");
    EXPECT_TRUE(Eval("scene:child('x') == x and scene:child('x', false) == c and scene:getChild{'x'} == x"));
    EXPECT_EQ(scene->FindChildByTag(7), &Node("x"));
    EXPECT_EQ(scene->FindChild<Box>("x"), nullptr);
    EXPECT_TRUE(Eval("b.next == x and x.next == c and x:getNext(b) == nil"));
    EXPECT_EQ(scene->RemoveChildNamed("x"), &Node("x"));
    EXPECT_EQ(scene->FindChild("x"), &Node("c"));
}

TEST_F(GameNodeTest, TraverseStopsSkipsAndOutlivesTheNodesThatItVisits)
{
    utf8string seen;
    const auto walk = [&](const char* at, eTraverseResult result, const char* code = "") {
        seen.Clear();
        return scene->Traverse([&](GameNode* node) {
            seen += node->GetName();
            if (node->GetName() != at)
                return eTraverseResult::Continue;
            Run(code);
            return result;
        });
    };

    EXPECT_EQ(walk("x", eTraverseResult::Stop), &Node("x"));
    EXPECT_EQ(seen, "abx");
    EXPECT_EQ(walk("b", eTraverseResult::SkipChildren), nullptr);
    EXPECT_EQ(seen, "abc");
    walk("x", eTraverseResult::Continue, "b:releaseChildren()");
    EXPECT_EQ(seen, "abxc");
    EXPECT_EQ(walk("b", eTraverseResult::Stop, "scene:releaseChildren()"), nullptr);
}

TEST_F(GameNodeTest, DescribesItself)
{
    Run("c.name = ''");
    EXPECT_EQ(Node("c").GetPath(), "__root|0|2");
    Node("b").SetSourceName("@dialogs.menu");
    EXPECT_EQ(Node("x").GetPath(), "@dialogs.menu|x");
    EXPECT_THAT(Node("x").ToString().str(), testing::EndsWith(" \"x\""));

    Run("a.y = 4 a.visible = false");
    LuaVar out(&lua);
    Node("a").Serialize(out);
    SetGlobal("out", out);
    EXPECT_TRUE(Eval("out.class == 'GameNode' and out.name == 'a' and out.y == 4 and out.visible == false"));
    EXPECT_EQ(out.CountPairs(), 4);
}

TEST_F(GameNodeTest, DescriptionKeysCountOnlyWithTheRightType)
{
    const GameNode& node = AddToScene("GameNode", R"({name = "n", x = "5", y = 6, tag = 2.9, visible = 0, own = 1,
        children = {{class = "GameNode", name = "p"}, 5, {class = "GameNode", name = "q"}}})",
                                      "n");
    EXPECT_EQ(node.GetLocation(), PointF(0, 6));
    EXPECT_TRUE(Eval("n.tag == 2 and n.visible and n.own == 1 and shape(n) == 'pq'"));

    Run("n:setLocation{x = 5}");
    EXPECT_EQ(node.GetLocation(), PointF(5, 0));
    Run("n:setLocation(7, 8)");
    EXPECT_TRUE(Eval("n.location.x == 7 and n:child('p').screenY == 8 and n:toLocal(10, 10).x == 3"));

    Run("n.parent = a");
    TakeError();
    EXPECT_EQ(node.GetParent(), scene.Get());
}

TEST_F(GameNodeTest, TransformsChainThroughTheAncestors)
{
    Run("b.x = 100 b.y = 20 x.x = 5 box = x:newChild{class = 'Box', scale = 2}");
    EXPECT_EQ(Node("x").GetScreenX(), 105);
    EXPECT_EQ(Node("x").GetParentX(), 100);
    EXPECT_EQ(Node("x").ToNodeGlobal(0, 0, false), PointF(100, 20));
    EXPECT_THAT(Node("box").ToNodeLocal(125, 40), IsNear(PointF(10, 10)));

    EXPECT_EQ(Node("box").GetBoundsInAncestor(false, true, &Node("b")), (Bounds{5, 0, 65, 80}));
    EXPECT_EQ(Node("b").GetBoundsInAncestor(true, false, &Node("b")), (Bounds{105, 20, 165, 100}));
    Run("box:remove()");
    EXPECT_TRUE(Node("b").GetBoundsInAncestor(true, true, nullptr).IsEmpty());
}

TEST_F(GameNodeTest, ReparentingUnderScaleAndRotationDoesNotJump)
{
    Box& from = AddToScene<Box>("Box", "{x = 100, y = 50, scale = 2, rotation = 90}", "from");
    Box& to = AddToScene<Box>("Box", "{x = -30, y = 10, scale = 0.5, rotation = 30}");
    Box& box = *Eval("from:newChild{class = 'Box', x = 10, y = 5}").ToObject<Box>();
    const PointF origin = box.GetScreenLocation();
    const PointF corner = box.ToGlobal(30, 40);

    GameNode::ReparentKeepingAppearance(&to, &box, false, false);
    EXPECT_EQ(box.GetParent(), &to);
    EXPECT_THAT(box.GetScreenLocation(), IsNear(origin));
    EXPECT_THAT(box.ToGlobal(30, 40), IsNear(corner));

    GameNode::ReparentKeepingLocation(&from, &box);
    EXPECT_THAT(box.GetLocation(), IsNear(PointF(10, 5)));

    from.SetScale(0.0f);
    GameNode::ReparentKeepingAppearance(scene.Get(), &box, true, true);
    EXPECT_EQ(scene->GetFirstChild(), &box);
    EXPECT_EQ(box.GetScale(), PointF(4, 4));
}

} // namespace
} // namespace QV
