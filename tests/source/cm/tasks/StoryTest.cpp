#include "source/cm/tasks/Task.h"
#include "source/cm/tasks/TasksAnimation.h"
#include "tests/source/cm/tasks/TaskTest.h"

using QV::PointF;

namespace
{

class StoryTest : public TaskTest
{
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        Run(R"(
            function taskSystem:onAnimationStarted(story) note("started " .. story.name) end
            function taskSystem:onAnimationFinished(story) note("finished " .. story.name) end

            function step(class, actor, fields)
                fields.class, fields.actor, fields.isScripted = class, actor, true
                return fields
            end
            function say(actor, text)
                return step("CallTask", actor, {start = function() note(text) end})
            end

            -- Both walk to the middle, the guest waves, and the hero walks on.
            function taskSystem:createAnimation(name, params)
                params = params or {}
                params.name = name
                story = self:newAnimation(params, {hero, guest, hero})
                local meeting = story:addGroup()
                meeting:add(step("WalkToTask", hero, {target = {600, 400}}))
                meeting:add(step("WalkToTask", "guest", {target = {700, 400}, directionOnFinish = "left"}))
                meeting:atEnd(say(hero, "met"))
                    :atEnd(step("PlayAnimationTask", guest, {animation = "wave", cycles = 2, wait = true}))
                    :atEnd(step("WalkToTask", hero, {target = {1200, 400}}))
                    :atEnd(say(hero, "gone"))
                return story
            end
        )");
    }

    void ExpectMeetingIsOver()
    {
        EXPECT_EQ(TakeNotes(), (Notes{"started meeting", "met", "gone", "finished meeting"}));
        EXPECT_EQ(Hero().GetPosition(), PointF(1200, 400));
        EXPECT_EQ(Guest().GetPosition(), PointF(700, 400));
        EXPECT_EQ(Guest().GetDirection(), Character::Left);
        EXPECT_FALSE(Guest().IsCyclingAnimation());
        EXPECT_FALSE(Hero().IsLocked() || Guest().IsLocked());
        EXPECT_TRUE(IsAllDone());
    }
};

TEST_F(StoryTest, PlaysToItsEndWhileItsActorsOwnTasksWait)
{
    EXPECT_TRUE(IsTrue("taskSystem:handleTrigger('animation', {name = 'meeting'})"));
    EXPECT_EQ(Number("#story:getActors()"), 2);
    Run("own = give(hero, {class = 'Task'})");
    game.Step(5);
    EXPECT_TRUE(Hero().IsLocked());
    EXPECT_FALSE(IsTrue("own.isDone"));

    ASSERT_TRUE(RunUntilAllDone());
    ExpectMeetingIsOver();
}

TEST_F(StoryTest, SkippingLeavesTheSameStateAtAnyMoment)
{
    for (const int frames : {0, 10, 110, 150})
    {
        SCOPED_TRACE(frames);
        Hero().SetLocation(160, 160);
        Guest().SetLocation(160, 800);
        Tasks().CreateAnimation("meeting");
        game.Step(frames);
        ASSERT_TRUE(Tasks().IsAnyAnimationSkippable());
        Tasks().SkipAnimations(false);
        ExpectMeetingIsOver();
        EXPECT_FALSE(Tasks().skipping);
    }
}

TEST_F(StoryTest, EndIsReportedOnce)
{
    EXPECT_TRUE(Tasks().SkipAnimation(Tasks().CreateAnimation("meeting")));
    game.Step(2);
    ExpectMeetingIsOver();

    Run("taskSystem:newAnimation({name = 'short'}, {}):add{class = 'Task', duration = 100}");
    game.Step();
    Tasks().NotifyAnimationsFinished();
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(TakeNotes(), (Notes{"started short", "finished short"}));
}

TEST_F(StoryTest, StepMaySkipItsOwnStory)
{
    Eval("_G")["skipAll"] = [] { Tasks().SkipAnimations(false); };
    Run("taskSystem:newAnimation({name = 's'}, {hero}):add(step('CallTask', hero, {start = skipAll}))"
        ":atEnd(say(hero, 'after'))");
    game.Step(2);
    EXPECT_EQ(TakeNotes(), (Notes{"started s", "after", "finished s"}));
    EXPECT_TRUE(IsAllDone());
}

TEST_F(StoryTest, SkipStopsAtWhatMayNotBeSkipped)
{
    Tasks().CreateAnimation("meeting", Eval("{allowAutoSkip = false}"));
    Tasks().SkipAnimations(true);
    EXPECT_EQ(TakeNotes(), Notes());

    Run("endless = story:atEnd{class = 'Task', duration = -1}");
    Get<Task>("endless").skippable = false;
    EXPECT_FALSE(Tasks().IsAnyAnimationSkippable());
    Tasks().SkipAnimations(false);
    EXPECT_EQ(Tasks().GetAnimations().size(), 1U);
    EXPECT_FALSE(Tasks().skipping);
}

TEST_F(StoryTest, WaitsForItsOwnActorsOrWhenExclusiveForEverybody)
{
    const struct
    {
        const char* busy;
        bool exclusive;
        bool waits;
    } cases[] = {{"hero", false, true}, {"stove", false, false}, {"stove", true, true}};

    for (const auto& [busy, exclusive, waits] : cases)
    {
        SCOPED_TRACE(busy + std::to_string(exclusive));
        Run(std::string("give(") + busy + ", {class = 'Task', duration = 200})");
        game.Step();
        Run(std::string("taskSystem:newAnimation({exclusive = ") + (exclusive ? "true" : "false") + "}, {hero})");
        game.Step(2);
        EXPECT_EQ(TakeNotes().empty(), waits);
        ASSERT_TRUE(RunUntilAllDone());
        TakeNotes();
    }
}

TEST_F(StoryTest, StoriesRemovedBeforeTheyBeginStillBeginAndEndInTurn)
{
    const struct
    {
        const char* removed;
        bool skipped;
    } cases[] = {{"s", false}, {"s", true}, {"nothing", false}};

    Run(R"(
        function taskSystem:onAnimationStarted(story) note("started " .. story.who) end
        function taskSystem:onAnimationFinished(story) note("finished " .. story.who) end
    )");
    for (const auto& [removed, skipped] : cases)
    {
        SCOPED_TRACE(removed + std::string(skipped ? " skipped" : ""));
        Run(std::string(R"(
            level:incPaused()
            taskSystem:newAnimation({name = 's', who = 'a'}, {})
            taskSystem:newAnimation({name = 's', who = 'b'}, {})
            taskSystem:removeAnimation(')") +
            removed + "')");
        game.Step(5);
        EXPECT_EQ(TakeNotes(), Notes());
        EXPECT_EQ(Tasks().GetAnimations().front()->IsCancelled(), removed == std::string("s"));

        if (skipped)
            Tasks().SkipAnimations(false);
        Run("level:decPaused()");
        game.Step();
        EXPECT_EQ(TakeNotes(), (Notes{"started a", "finished a", "started b", "finished b"}));
        EXPECT_TRUE(IsAllDone());
    }
}

TEST_F(StoryTest, RemovedStoryStopsAndFreesItsActors)
{
    Tasks().CreateAnimation("meeting");
    game.Step(5);
    EXPECT_EQ(TakeNotes(), Notes{"started meeting"});
    Run("taskSystem:removeAnimation('meeting'); give(hero, {class = 'WalkToTask', target = {50, 50}})");
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(Hero().GetPosition(), PointF(50, 50));
    EXPECT_EQ(Guest().GetState(), CharacterState::Idle);
    EXPECT_EQ(TakeNotes(), Notes());
}

TEST_F(StoryTest, RemovedGroupFreesItsActors)
{
    Tasks().CreateAnimation("meeting");
    game.Step(5);
    Run("story:getContent(0):remove()");
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_FALSE(Guest().HasTasks());
}

TEST_F(StoryTest, GoesOnWithoutAnActorThatDies)
{
    Tasks().CreateAnimation("meeting");
    game.Step(5);
    Guest().SetObsolete(true);
    game.Step();
    EXPECT_EQ(Number("#story:getActors()"), 1);
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(TakeNotes().back(), "finished meeting");
}

TEST_F(StoryTest, LeavesOutStepsWhoseConditionOrOptionalActorIsMissing)
{
    Run(R"(
        local unwanted = say(hero, "unwanted")
        unwanted.condition = true
        unwanted.evaluateActorSetting = function(_, key) note(key) end
        taskSystem:newAnimation({name = "s"}, {}):add(unwanted):atEnd(say("cleaner", "cleaned")):atEnd(say(hero, "last"))
    )");
    game.Step();
    EXPECT_EQ(TakeNotes(), (Notes{"started s", "condition", "last", "finished s"}));
}

TEST_F(StoryTest, TriggerNamesTheStoryAfterThePlayersSelection)
{
    GetCurrentPlayer()->SetUpgradeSelection("sofa", "blue", true);
    EXPECT_TRUE(IsTrue("taskSystem:handleTrigger('animation', {name = 'sit', upgradeGroup = 'sofa'})"));
    EXPECT_TRUE(IsTrue("taskSystem:getScriptedAnimation('sit-blue') == story"));
    EXPECT_FALSE(IsTrue("taskSystem:handleTrigger('spawn', {name = 'sit'})"));
    EXPECT_FALSE(IsTrue("taskSystem:handleTrigger('animation', 3)"));
}

TEST_F(StoryTest, PreparedWalksStartWhereTheOneBeforeEnds)
{
    Tasks().CreateAnimation("meeting", Eval("{precalculateWalkToTasks = true}"));
    EXPECT_EQ(Hero().GetPosition(), PointF(1200, 400));
    game.Step();
    EXPECT_LT(Hero().GetPosition().x, 200);

    ASSERT_TRUE(game.RunUntil("notes[2] == 'met'"));
    ASSERT_TRUE(game.RunUntil([&] { return Hero().GetState() == CharacterState::Walking; }));
    EXPECT_NEAR(Hero().GetPosition().x, 600, 20);
    ASSERT_TRUE(RunUntilAllDone());
    ExpectMeetingIsOver();
}

TEST_F(StoryTest, RehearsalPlaysEachClipInEachOutfitAndChangesBack)
{
    struct Mime : Character
    {
        void PlayAnimation(const Animation& clip) override { played.insert((defaultSection + "/" + clip.name).str()); }
        void PlayAnimationDesc(const QV::utf8string& clip, int, Animation::WhenFinished, int, Animation::PlaybackType,
                               bool, Animation::PlayDuringStory, int, int, const Animation::FrozenFrames&) override
        {
            PlayAnimation(Animation(clip));
        }
        std::set<std::string> played;
    };
    const auto mime = QV::MakeSmart<Mime>();
    mime->defaultSection = "test";
    mime->SetBaseAnimation("cook");
    Eval("_G")["mime"] = mime;
    Run(R"(
        declareClass("SetCharacterOutfit", "Task")
        story = taskSystem:newAnimation({}, {mime})
        story:add(step("SetCharacterOutfit", mime, {defaultSection = "party"})):atEnd(step("WalkToTask", mime, {}))
    )");
    Get<TasksAnimation>("story").PrecalculatePlayAnimationTasks();

    EXPECT_THAT(mime->played, testing::IsSupersetOf({"test/walk", "test/walk_up", "party/walk", "party/walk_right"}));
    EXPECT_EQ(mime->defaultSection, "test");
    EXPECT_EQ(mime->GetBaseAnimation(), "cook");
}

} // namespace
