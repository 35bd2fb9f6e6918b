#include "engine/scene/Modifiers.h"
#include "tests/engine/scene/support/SceneTest.h"

namespace QV
{
namespace
{

class AnimTreeTest : public SceneTest
{
protected:
    // A step that writes its letter into `trace`.
    ModifierPtr Mark(char letter)
    {
        return ModifierFunction::CreateWithoutClient([this, letter] { trace += letter; });
    }

    static ModifierPtr Wait(int ms) { return ModifierDelay::Create(ms); }
    static ModifierPtr Group(const char* name = "") { return AnimTree::AddGroupToCurrentScene(name); }
    bool IsIdle() const { return !scene->GetAnimationGroup()->HasChildren(); }

    GameNode& node = AddToScene("GameNode", "{}", "node");
    std::string trace;
};

TEST_F(AnimTreeTest, TheFourLinksDecideWhenAStepStarts)
{
    const ModifierPtr group = Group();
    group->AtEnd(Mark('e'));
    group->Add(Wait(100))->AddChained(Mark('b'))->Add(Wait(100))->Also(Mark('c'));
    group->Add(Mark('a'))->Also(Wait(150))->Add(Mark('d'));

    const std::pair<int, const char*> timeline[] = {{99, "a"}, {1, "abc"}, {50, "abcd"}, {49, "abcd"}, {1, "abcde"}};
    for (const auto& [ms, expected] : timeline)
    {
        Advance(ms);
        EXPECT_EQ(trace, expected);
    }
    EXPECT_TRUE(IsIdle());
}

TEST_F(AnimTreeTest, LeftOverTimeGoesToTheSuccessors)
{
    const ModifierPtr group = Group();
    group->Add(Wait(90))->Also(Wait(70))->Also(Wait(80));
    group->AtEnd(Wait(5))->Add(CreateModifierMoveToX(node, 100, 100));
    Frame(100);
    EXPECT_FLOAT_EQ(node.GetX(), 5);
}

TEST_F(AnimTreeTest, AStepAttachedDuringAPassStartsWithTheNext)
{
    const ModifierPtr root = scene->GetAnimationGroup();
    const ModifierPtr first = root->Add(ModifierFunction::CreateWithoutClient([&] { first->Add(Mark('a')); }));
    Frame();
    EXPECT_EQ(trace, "");
    Frame();
    EXPECT_EQ(trace, "a");
}

TEST_F(AnimTreeTest, ReattachingTakesTheSuccessorsAlongAndRemoveLeavesThem)
{
    const ModifierPtr oldHome = Group();
    const ModifierPtr head = oldHome->Add(Wait(0));
    const ModifierPtr tail = head->Add(CreateModifierMoveToX(node, 100, 100));
    const ModifierPtr newHome = Group();
    newHome->Add(head);
    EXPECT_FALSE(oldHome->HasContents());

    tail->Add(head);
    tail->Also(newHome);
    head->AtEnd(head);
    Frame(10);
    EXPECT_FLOAT_EQ(node.GetX(), 10) << "ticked once, and no cycle was made";

    const ModifierPtr a = tail->Add(Mark('a'));
    const ModifierPtr b = tail->Add(Mark('b'));
    const ModifierPtr last = newHome->Add(Wait(10));
    tail->Remove();
    EXPECT_EQ(newHome->GetContents(), (ModifierList{a, b, last}));
}

TEST_F(AnimTreeTest, CancellingStopsAStepButNotWhatFollowsIt)
{
    Group()->Add(Mark('a'))->AddChained(Mark('b'))->SetCancelled(true);
    for (const char follower : {'c', 'd', 'e'})
    {
        const ModifierPtr group = Group("fade");
        group->Add(Wait(100))->Add(Mark('!'));
        group->AtEnd(Mark(follower));
    }

    Run("QV.cancelAnimation('fade')");
    Frame();
    EXPECT_EQ(trace, "bc");
    AnimTree::CancelAllAnimations("fade");
    Advance(200);
    EXPECT_EQ(trace, "bcde");
    EXPECT_TRUE(IsIdle());
}

TEST_F(AnimTreeTest, ARootStaysWhenEmptyAndCancelsEverythingOnIt)
{
    const ModifierPtr root = animTree->Add(std::make_shared<ModifierRoot>("level"));
    Frame();
    EXPECT_EQ(AnimTree::FindAnimation("level"), root);

    root->Add(Wait(10))->Add(Mark('!'));
    root->SetCancelled(true);
    Frame();
    EXPECT_EQ(trace, "");
    EXPECT_EQ(root->GetParent(), nullptr);
}

TEST_F(AnimTreeTest, PausingHoldsAGroupAndCompletingFinishesItAnyway)
{
    const ModifierPtr group = Group("move");
    const ModifierPtr cancelled = Mark('!');
    cancelled->SetCancelled(true);
    group->Add(CreateModifierMoveToX(node, 100, 100))
        ->Add(cancelled)
        ->Add(CreateModifierMoveToX(node, 50, 100, true))
        ->Add(ModifierFunction::CreateWithoutClient([&] { group->Add(Wait(10))->Add(Mark('b')); }))
        ->Add(Mark('a'));
    Advance(20);
    Run("QV.pauseAnimation('move', true)");
    Advance(500);
    EXPECT_FLOAT_EQ(node.GetX(), 20);

    Run("QV.completeAnimation(QV.anim.get('move'))");
    EXPECT_FLOAT_EQ(node.GetX(), 150) << "the step that never started counts from where the node stands";
    EXPECT_EQ(trace, "a");
    Run("QV.pauseAnimation('move', false)");
    Advance(10);
    EXPECT_EQ(trace, "ab");
}

TEST_F(AnimTreeTest, EndOptionsApplyOnlyAfterANormalEnd)
{
    const ModifierPtr cancelled = Group()->Add(MakeModifier<ModifierDelay>(node, 10));
    cancelled->SetOption(Modifier::ObsoleteClientWhenDone);
    cancelled->SetCancelled(true);
    const ModifierPtr leader = Group()->Add(MakeModifier<ModifierDelay>(node, 50));
    leader->SetOption(Modifier::ObsoleteClientWhenDone);
    leader->SetOption(Modifier::EndGroupWhenDone);
    leader->Also(Wait(60))->Add(Mark('!'));

    Advance(49);
    EXPECT_FALSE(node.IsObsolete());
    Frame(1);
    EXPECT_TRUE(node.IsObsolete());
    Advance(100);
    EXPECT_EQ(trace, "");
}

TEST_F(AnimTreeTest, ANodesDeathCancelsItsStepsInTheTreeAndDisarmsThoseOutside)
{
    const ModifierPtr inside = Group()->Add(CreateModifierMoveToX(node, 100, 1000));
    inside->Add(Mark('a'))->Add(ModifierFunction::CreateBound(&node, &GameNode::SetTag, 1));
    const ModifierPtr outside = ModifierGroup::Create();
    const ModifierPtr move = outside->Add(CreateModifierMoveToX(node, 100, 10));
    move->Add(ModifierFunction::Create(node, [this] { trace += '!'; }));

    Run("node:remove()");
    Advance(32);
    EXPECT_TRUE(inside->IsCancelled());
    EXPECT_FALSE(move->IsCancelled());
    EXPECT_FALSE(move->GetClient());
    EXPECT_EQ(outside->TickChildren(30, Modifier::NoPass), 20);
    EXPECT_EQ(trace, "a");
}

TEST_F(AnimTreeTest, OnlyAGroupLendsItsClient)
{
    Group()->Add(MakeModifier<ModifierDelay>(node, 0))->Add(ModifierVisible::Create(nullptr, false));
    Frame();
    EXPECT_TRUE(node.IsVisible());

    const ModifierPtr group = Group();
    group->SetClient(node);
    group->AddGroup()->Add(Wait(0))->Add(ModifierVisible::Create(nullptr, false));
    group->Add(CreateModifierMoveToX(nullptr, 100, 0));
    Frame();
    EXPECT_FALSE(node.IsVisible());
    EXPECT_EQ(node.GetX(), 0) << "movements do not borrow";
}

TEST_F(AnimTreeTest, AScriptStepEndsWhenItSaysSo)
{
    const std::pair<const char*, float> cases[] = {
        {"return 40", 0},
        {"return false", 16},
        {"self:finish() return 5", 5},
        {"self:finish() return '7'", 7},
        {"self:remove()", 16},
        {"self:finish() return -1", 0},
        {"self:finish() return 'x'", 16},
    };
    for (const auto& [body, expectedMs] : cases)
    {
        node.SetX(0);
        const LuaVar step = Eval("QV.anim.animation('test'):add(function(self) " + std::string(body) + " end)");
        step.ToObject<Modifier>()->Add(CreateModifierMoveToX(node, 100, 100));
        Frame(16);
        EXPECT_FLOAT_EQ(node.GetX(), expectedMs) << body;
        AnimTree::CancelAllAnimations("test");
    }
}

TEST_F(AnimTreeTest, ScriptsBuildChainsFromDescriptions)
{
    Run(R"(
        group = QV.anim.animation{scene, "intro"}
        wait = group:add{class = "ModifierDelay", time = 100}
        watcher = wait:also{class = "ModifierDelay", modifier = wait}
        timed = watcher:atEnd{class = "ModifierFraction", duration = 100, ["repeat"] = 2, alternate = true,
                              calcFraction = function(_, t) return t * t end}
        filler = timed:add(42))");
    EXPECT_TRUE(Eval("group.isGroup and group.name == 'intro' and group:getContent(1) == watcher"));
    EXPECT_TRUE(Eval("timed:getChild(0) == filler and timed:getChild(1) == nil and group:getContent(-1) == nil"));

    Frame(90);
    Frame(50);
    EXPECT_FLOAT_EQ(Eval("timed.fraction").ToFloat(), 0.25f);
    Run("timed.calcFraction = nil");
    Frame(70);
    EXPECT_FLOAT_EQ(Eval("timed.fraction").ToFloat(), 0.8f);
    Frame(80);
    EXPECT_TRUE(Eval("group.__deleted and filler.__deleted"));
}

TEST_F(AnimTreeTest, AScriptMayDestroyAnythingFromInsideAStep)
{
    for (const char* havoc : {"group:removeContents()", "scene:releaseChildren()", "QV.completeAnimations()",
                              "QV.cancelAnimation(group) QV.animTree:add(group)", "QV.anim.animation():add(step)",
                              "step:remove() box:removeAllModifiers()"})
    {
        for (const char* driver : {"", "QV.completeAnimation(group)", "step:finish()"})
        {
            Run(std::string("function havoc() ") + havoc + R"( collectgarbage() end
                box = scene:newChild{class = "GameNode"}
                group = box:beginAnimation()
                box:addSequentialAnimation(1, {x = 10, duration = 20, call = havoc})
                box:addSequentialAnimation(2, {y = 10, duration = 20})
                step = group:getContent(1)
                QV.anim.animation():add(nil))");
            Run(driver);
            Advance(100);
            EXPECT_TRUE(Eval("group.__deleted")) << havoc << " " << driver;
        }
    }
}

} // namespace
} // namespace QV
