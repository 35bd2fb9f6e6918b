#include "engine/script/LuaState.h"
#include "source/cm/tasks/kinds/FlyToTask.h"
#include "source/cm/tasks/kinds/NavigateToTask.h"
#include "source/cm/tasks/kinds/QueueTask.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/cm/world/Queue.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"
#include "tests/source/cm/tasks/TaskTest.h"

using QV::PointF;

namespace
{

class MovementTest : public TaskTest
{
protected:
    /// Starts the hero's task from the usual place, and hands it out to be stepped by hand.
    Task& StartTask(const std::string& fields)
    {
        Hero().CancelTasks();
        Hero().SetLocation(160, 160);
        Run("task = give(hero, {" + fields + "})");
        game.Step();
        return Get<Task>("task");
    }
};

TEST_F(MovementTest, TargetsComeFromEveryKindOfScriptValue)
{
    const struct
    {
        const char* value;
        Target::Kind kind;
        PointF rounded;
    } cases[] = {
        {"{x = 2.5, y = -2.5}", Target::Kind::Point, {2, -2}},
        {"{3.5}", Target::Kind::Point, {4, 0}},
        {"stove", Target::Kind::Object, {800, 160}},
        {"'stove'", Target::Kind::Object, {800, 160}},
        {"level:add{class = 'SpriteExt', x = 5, y = 6}", Target::Kind::Node, {5, 6}},
        {"'nobody'", Target::Kind::Empty, {}},
        {"taskSystem", Target::Kind::Empty, {}},
        {"7", Target::Kind::Empty, {}},
    };
    for (const auto& [value, kind, rounded] : cases)
    {
        const Target target(Eval(value));
        EXPECT_EQ(target.GetKind(), kind) << value;
        EXPECT_EQ(target.GetRoundedPosition(), rounded) << value;
    }

    const Target cell(GetCurrentLevelGrid()->GetNode(1, 2)->PushToLua(QV::LuaState::GetCurrent()));
    EXPECT_EQ(cell.GetPosition(), PointF(96, 160));
    EXPECT_TRUE(IsTrue("give(hero, {class = 'WorkTask', target = stove}).workTarget.x == 800"));
    EXPECT_TRUE(IsTrue("give(hero, {class = 'Task'}).workTarget == nil"));

    Get<Object>("stove").SetObsolete(true);
    game.Step();
    EXPECT_FALSE(Target(Eval("stove")).IsValid());
}

TEST_F(MovementTest, WalkGoesAroundOnlyWhatStopsThatWalker)
{
    const struct
    {
        std::uint32_t wall;
        const char* fields;
        bool detours;
    } cases[] = {
        {GridNode::Blocked, "", true},
        {GridNode::Blocked, "ignoreBlocking = true", false},
        {GridNode::Blocked, "straight = true", false},
        {GridNode::ClosedToHero, "", true},
        {GridNode::ClosedToCustomers, "", false},
    };
    for (const auto& [wall, fields, detours] : cases)
    {
        SCOPED_TRACE(std::to_string(wall) + fields);
        BuildWall(wall);
        StartTask(std::string("class = 'WalkToTask', target = {800.4, 160}, ") + fields);
        EXPECT_EQ(RunAndFindLowestPoint(Hero()) > 384, detours);
        EXPECT_EQ(Hero().GetPosition(), PointF(800, 160));
    }
}

TEST_F(MovementTest, GroundIsClosedToCustomersAndToVeskaExceptInAStory)
{
    struct Diner : Character
    {
        bool IsCustomer() const override { return true; }
    };
    const auto diner = QV::MakeSmart<Diner>();
    GetCurrentLevel()->AddObject(diner);
    Guest().SetName("veska");

    const auto detours = [this](Character& walker, std::uint32_t wall) {
        BuildWall(wall);
        walker.SetLocation(160, 160);
        walker.AddTask(std::make_shared<WalkToTask>(Target(PointF(800, 160))));
        return RunAndFindLowestPoint(walker) > 384;
    };
    EXPECT_TRUE(detours(*diner, GridNode::ClosedToCustomers));
    EXPECT_TRUE(detours(Guest(), GridNode::ClosedToVeska));
    EXPECT_FALSE(detours(*diner, GridNode::ClosedToVeska));

    GetCurrentLevel()->StartStory(false, false, false);
    EXPECT_FALSE(detours(*diner, GridNode::ClosedToCustomers));
}

TEST_F(MovementTest, TasksThatLackAGridOrACharacterAreRefused)
{
    Run("function taskSystem:onTaskCancel(task) note(task.className) end");
    Run("give(stove, {class = 'QueueTask'}); give(stove, {class = 'WalkToTask', target = hero})");
    game.Step();
    EXPECT_EQ(TakeNotes(), (Notes{"QueueTask", "WalkToTask"}));

    LoadLevel("grid = false");
    Add<Character>("{class = 'Character', name = 'hero'}");
    Run("give(hero, {class = 'WalkToTask', target = {90, 90}}); give(hero, {class = 'NavigateToTask', target = {9, "
        "9}})");
    game.Step();
    EXPECT_TRUE(IsAllDone());
    EXPECT_EQ(Hero().GetPosition(), PointF());
}

TEST_F(MovementTest, StrideFollowsEasingAndGround)
{
    // The walk is 600 units long and should take a second.
    const struct
    {
        const char* fields;
        int ms;
        float stride;
    } cases[] = {
        {"", 500, 300},
        {"walkEasing = 'easeIn'", 500, 75},
        {"walkEasing = 'easeOut'", 500, 225},
        {"walkEasing = 'easeInOut'", 250, 9.375f},
        {"walkEasing = 'easeIn', easeInitialSpeed = 200", 500, 150},
        {"walkEasing = 'easeIn', straight = true", 500, 300},
    };
    for (const auto& [fields, ms, stride] : cases)
    {
        StartTask(std::string("class = 'WalkToTask', target = {760, 160}, ") + fields).Step(ms);
        EXPECT_NEAR(Hero().GetPosition().x - 160, stride, 0.01) << fields;
        EXPECT_EQ(Hero().GetDirection(), Character::Right);
    }

    GetCurrentLevelGrid()->GetNodeAt({160, 160})->flags = GridNode::SlowVertical;
    Hero().SetDirection(Character::Up);
    StartTask("class = 'WalkToTask', target = {760, 160}, straight = true").Step(100);
    EXPECT_FLOAT_EQ(Hero().GetPosition().x, 190);
    EXPECT_EQ(Hero().GetDirection(), Character::Up);
}

TEST_F(MovementTest, WalkShowsItsClipAndEndsInTheWantedPose)
{
    const struct
    {
        const char* fields;
        const char* clip;
        Character::Direction direction;
    } cases[] = {
        {"", "idle", Character::Down},
        {"playPreviousOnFinish = true, directionOnFinish = 'up'", "wave", Character::Up},
        {"playDefaultOnFinish = false, directionOnFinish = 'none'", "walk", Character::Right},
    };
    for (const auto& [fields, clip, direction] : cases)
    {
        SCOPED_TRACE(fields);
        Hero().PlayAnimationDesc("wave", Animation::Endless);
        StartTask(std::string("class = 'WalkToTask', target = {300, 160}, ") + fields);
        EXPECT_EQ(Hero().GetState(), CharacterState::Walking);
        EXPECT_EQ(Hero().currentAnimation.name, "walk");

        ASSERT_TRUE(RunUntilAllDone());
        EXPECT_EQ(Hero().GetState(), CharacterState::Idle);
        EXPECT_EQ(Hero().currentAnimation.name, clip);
        EXPECT_EQ(Hero().GetDirection(), direction);
    }
}

TEST_F(MovementTest, WalkFollowsATargetThatMoves)
{
    StartTask("class = 'WalkToTask', target = stove");
    game.Step(20);
    Get<Object>("stove").SetWorkPos({100, 900});
    const PointF before = Hero().GetPosition();
    game.Step();
    EXPECT_LT((Hero().GetPosition() - before).Length(), 10);

    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(Hero().GetPosition(), PointF(100, 900));
}

TEST_F(MovementTest, QueuerWaitsBehindAnotherThenMovesUpAndWorks)
{
    const auto queue = std::make_shared<Queue>();
    queue->Setup(Eval("{positions = {{'stove', {700, 160}}}}"));
    queue->collapse = true;
    queue->CreatePositions();
    const Queue::Line& line = queue->GetLines().at(0);
    Run("function stove:onWorkFinish(task) note(task.actor.name) end");

    Hero().SetQueueLink(line.at(0));
    Guest().SetQueueLink(line.at(1));
    Guest().AddTask(std::make_shared<QueueTask>());
    game.RunFor(3000);
    EXPECT_EQ(Guest().GetPosition(), PointF(700, 160));
    EXPECT_EQ(TakeNotes(), Notes());

    Hero().ResetQueueLink(false);
    queue->Rearrange();
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(Guest().GetPosition(), PointF(800, 160));
    EXPECT_EQ(TakeNotes(), Notes{"guest"});
}

TEST_F(MovementTest, WalkToAQueueEndsWhenTheQueueIsDestroyed)
{
    auto position = std::make_shared<QueuePosition>(Target(PointF(1500, 800)));
    Guest().SetQueueLink(position);
    Guest().AddTask(std::make_shared<QueueTask>());
    game.Step(5);
    position.reset();
    EXPECT_TRUE(RunUntilAllDone());
}

TEST_F(MovementTest, NavigationTakesAnyObjectAroundObstaclesAndCallsBack)
{
    BuildWall();
    Object& stove = Get<Object>("stove");
    int arrivals = 0;
    const auto task = std::make_shared<NavigateToTask>(Target(PointF(100, 60)));
    task->finishCallback = [&] { ++arrivals; };
    stove.AddTask(task);

    EXPECT_GT(RunAndFindLowestPoint(stove), 384);
    EXPECT_EQ(stove.GetPosition(), PointF(100, 60));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(MovementTest, FlightArcsOnAHighFloorAndLandsExactly)
{
    const auto flight = std::make_shared<FlyToTask>(Target(PointF(560, 800)), 5);
    Guest().AddTask(flight);
    game.Step();
    EXPECT_EQ(flight->timer.duration, 714);

    flight->Step(357);
    EXPECT_EQ(Guest().GetPosition(), PointF(360, 620));
    EXPECT_EQ(Guest().GetFloor(), FlyToTask::TopFloor);

    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(Guest().GetPosition(), PointF(560, 800));
    EXPECT_EQ(Guest().GetFloor(), 5);
}

TEST_F(MovementTest, FlightFlipsAnObjectOnRailsByItsMode)
{
    struct Bird : Object
    {
        bool IsOnRails() const override { return true; }
        std::optional<PointF> GetPredictedWaypoint() const override { return PointF(0, 0); }
    };
    const struct
    {
        const char* mode;
        bool inFlight;
        bool landed;
    } cases[] = {{"None", false, false},
                 {"Auto", true, true},
                 {"Prediction", true, false},
                 {"Right", true, true},
                 {"Left", true, false}};

    for (const auto& [mode, inFlight, landed] : cases)
    {
        const auto bird = QV::MakeSmart<Bird>();
        const auto flight = std::make_shared<FlyToTask>(Target(PointF(100, 0)));
        flight->SetPrediction(mode);
        bird->AddTask(flight);
        bird->UpdateTasks(0);
        EXPECT_EQ(bird->IsFlippedHorizontal(), inFlight) << mode;
        bird->UpdateTasks(1000);
        EXPECT_EQ(bird->IsFlippedHorizontal(), landed) << mode;
    }
}

TEST_F(MovementTest, ClipTaskWaitsForTheCyclesOnlyWhenAsked)
{
    const struct
    {
        const char* fields;
        int ms;
    } cases[] = {
        {"cycles = 2, frameTime = 80", 16},
        {"cycles = 2, frameTime = 80, wait = true", 640},
        {"cycles = -1, frameTime = 80, wait = true", 16},
        {"cycles = 2, frameTime = 'calculate', duration = 1280, wait = true", 1280},
    };
    for (const auto& [fields, ms] : cases)
    {
        StartTask(std::string("class = 'PlayAnimationTask', animation = 'wave', ") + fields);
        EXPECT_EQ(Hero().currentAnimation.name, "wave");
        int elapsed = 0;
        for (; !IsAllDone() && elapsed < 5000; elapsed += game.FrameMs)
            game.Step();
        EXPECT_NEAR(elapsed, ms, 2 * game.FrameMs) << fields;
    }
    EXPECT_EQ(Hero().currentAnimation.frameTime, 160);
}

TEST_F(MovementTest, ClipTaskHandsItsSoundSettingsToTheSprite)
{
    Run("function hero:loopSample(sound) note(sound[1] .. ' ' .. sound.volume .. ' ' .. sound.pitch) end");
    StartTask("class = 'PlayAnimationTask', animation = 'wave', loopSound = 'hum', volume = 0.5, pitch = 2");
    EXPECT_EQ(TakeNotes(), Notes{"hum 0.5 2"});
}

TEST_F(MovementTest, ClipTaskShowsItsClipToScripts)
{
    Run("task = taskSystem:addTask{class = 'PlayAnimationTask', cycles = 3, frameTime = 50, whenFinished = 'rewind'}");
    EXPECT_TRUE(IsTrue("task.frameCount == 1 and task.duration == 150 and task.whenFinished == 'rewind'"));

    Run("task.cycles = '3'; task.playDuringStory = false; task.playbackType = 'Reversed ping pong'");
    EXPECT_TRUE(IsTrue("task.cycles == -1 and task.playDuringStory == false and task.reversed"));
}

class ClipTaskSoundTest : public MovementTest
{
protected:
    ClipTaskSoundTest()
    {
        content.Write("hum.mp3", QV::Testing::ReadMedia("tone440.mp3"));
        AddResource("{class = 'Sound', id = 'hum', sections = 'test', file = 'hum.mp3'}");
    }

    // The test starts the game itself, once it is listening.
    void SetUp() override {}
};

TEST_F(ClipTaskSoundTest, LoopEndsWithTheTaskHoweverThatEnds)
{
    const QV::Testing::Loopback output;
    MovementTest::SetUp();
    for (const char* end : {"task:finish()", "hero:cancelTasks()"})
    {
        StartTask("class = 'PlayAnimationTask', animation = 'wave', duration = 9000, loopSound = 'hum'");
        EXPECT_GT(output.Listen().Level(), 0.01f);
        Run(end);
        game.Step();
        EXPECT_LT(output.Listen().Level(), 0.001f) << end;
    }
}

} // namespace
