#include "source/cm/tasks/kinds/WorkTask.h"
#include "tests/source/cm/tasks/TaskTest.h"

using QV::PointF;

namespace
{

class TaskSystemTest : public TaskTest
{
protected:
    void SpyOnWork()
    {
        Run(R"(
            function level:onWorkStart() return false end
            spy(level, "level", "onWorkStart", "onWorkFinish")
            spy(taskSystem, "system", "onTaskStart", "onTaskFinish", "onTaskCancel")
            spy(stove, "stove", "onAddWorkTaskOn", "onWorkStart", "onWorkFinish", "onWorkCancel")
            spy(hero, "hero", "onTaskAssigned", "onTaskStart", "onTaskFinishing", "onTaskFinished", "onTaskCancel",
                "onActorWorkStart", "onActorWorkFinish")
        )");
    }

    /// Leaves the hero at work at the stove, with nothing noted.
    void StartLongWork()
    {
        SpyOnWork();
        Hero().SetLocation(800, 160);
        Run("work = give(hero, {class = 'WorkTask', target = stove, duration = -1})");
        game.Step(3);
        TakeNotes();
    }

    const Notes finishing = {"hero.onTaskFinishing:WorkTask",   "system.onTaskFinish:WorkTask",
                             "level.onWorkFinish:WorkTask",     "stove.onWorkFinish:WorkTask",
                             "hero.onActorWorkFinish:WorkTask", "hero.onTaskFinished:WorkTask"};
    const Notes cancelling = {"stove.onWorkCancel:WorkTask", "hero.onTaskCancel:WorkTask",
                              "system.onTaskCancel:WorkTask"};
};

TEST_F(TaskSystemTest, WorkWalksAroundAnObstacleThenLastsItsDuration)
{
    BuildWall();
    SpyOnWork();
    Run("give(hero, {class = 'WorkTask', target = 'stove', duration = 480})");

    float lowest = 0;
    ASSERT_TRUE(game.RunUntil([&] {
        lowest = std::max(lowest, Hero().GetPosition().y);
        return Tasks().GetPendingTasks().empty();
    }));
    EXPECT_GT(lowest, 384);
    EXPECT_EQ(Hero().GetPosition(), PointF(800, 160));
    EXPECT_EQ(TakeNotes(),
              (Notes{"stove.onAddWorkTaskOn:WorkTask", "hero.onTaskAssigned:WalkToTask",
                     "system.onTaskStart:WalkToTask", "hero.onTaskStart:WalkToTask", "hero.onTaskFinishing:WalkToTask",
                     "system.onTaskFinish:WalkToTask", "hero.onTaskFinished:WalkToTask", "hero.onTaskAssigned:WorkTask",
                     "system.onTaskStart:WorkTask", "level.onWorkStart:WorkTask", "stove.onWorkStart:WorkTask",
                     "hero.onActorWorkStart:WorkTask", "hero.onTaskStart:WorkTask"}));

    game.Step(29);
    EXPECT_EQ(TakeNotes(), Notes());
    game.Step();
    EXPECT_EQ(TakeNotes(), finishing);
    EXPECT_TRUE(IsAllDone());
}

TEST_F(TaskSystemTest, HookResultsDecideWhetherWorkStarts)
{
    const struct
    {
        const char* hooks;
        bool starts;
        bool objectIsAsked;
    } cases[] = {
        {"", true, false},
        {"function level:onWorkStart() return false end", true, true},
        {"function level:onWorkStart() return false end; answer = false", false, true},
        {"function taskSystem:onTaskStart() return true end", false, false},
        {"function stove:onAddWorkTaskOn() return false end", false, false},
    };
    Hero().SetLocation(800, 160);
    Run("function stove:onWorkStart() asked = true; return answer end");

    for (const auto& [hooks, starts, objectIsAsked] : cases)
    {
        SCOPED_TRACE(hooks);
        Run("asked, answer, level.onWorkStart, taskSystem.onTaskStart = nil");
        Run(hooks);
        Run("give(hero, {class = 'WorkTask', target = stove, duration = 1000})");
        game.Step();
        EXPECT_EQ(Hero().HasTasks(), starts);
        EXPECT_EQ(IsTrue("asked"), objectIsAsked);
        EXPECT_TRUE(Tasks().GetPendingTasks().empty());
        Hero().CancelTasks();
    }
}

TEST_F(TaskSystemTest, VetoedWalkStartsTheWorkInPlaceAndARefusedTaskMakesWayAtOnce)
{
    Run(R"(
        function taskSystem:onTaskStart(task) return task.className == "WalkToTask" end
        give(hero, {class = "CallTask", start = function() return false end})
        work = give(hero, {class = "WorkTask", target = stove, duration = 1000})
    )");
    game.Step();
    EXPECT_EQ(Hero().GetCurrentTask().get(), &Get<Task>("work"));
    EXPECT_EQ(Hero().GetPosition(), PointF(160, 160));
}

TEST_F(TaskSystemTest, EveryWayOfCancellingRunsTheHooksOnceAndFreesTheActor)
{
    StartLongWork();
    for (const char* cancel : {"taskSystem:cancelTask(work)", "taskSystem:cancelAllTasksFor(hero)", "work:remove()",
                               "hero:cancelTasks()", "taskSystem:abortWorkTasksFor(hero, stove)"})
    {
        SCOPED_TRACE(cancel);
        Run(cancel);
        game.Step();
        EXPECT_EQ(TakeNotes(), cancelling);
        EXPECT_TRUE(IsAllDone());

        Run("work = give(hero, {class = 'WorkTask', target = stove, duration = -1})");
        game.Step();
        TakeNotes();
    }
}

TEST_F(TaskSystemTest, CancelledPendingTaskNeverStarts)
{
    SpyOnWork();
    Run("local work = give(hero, {class = 'WorkTask', target = stove}); notes = {}; taskSystem:cancelTask(work)");
    game.Step(3);
    EXPECT_EQ(TakeNotes(), cancelling);
    EXPECT_TRUE(IsAllDone());
}

TEST_F(TaskSystemTest, EndlessWorkEndsBySkippingOrByTheObjectsWord)
{
    StartLongWork();
    Tasks().skipping = true;
    game.Step();
    EXPECT_EQ(TakeNotes(), finishing);

    Tasks().skipping = false;
    Run("give(hero, {class = 'WorkTask', target = stove, duration = -1})");
    game.Step(5);
    EXPECT_FALSE(IsAllDone());
    Run("function stove:onWorkUpdate() return true end");
    game.Step();
    EXPECT_TRUE(IsAllDone());
}

TEST_F(TaskSystemTest, HookMayEndTheTaskThatItIsToldOf)
{
    for (const char* hook : {"onTaskAssigned", "onTaskStart", "onTaskUpdate", "onTaskFinishing", "onTaskFinished"})
    {
        SCOPED_TRACE(hook);
        Run(std::string("hook = '") + hook + R"('
            ends = 0
            taskSystem.onTaskFinish = function() ends = ends + 1 end
            taskSystem.onTaskCancel = taskSystem.onTaskFinish
            hero[hook] = function(self) taskSystem:cancelAllTasksFor(self) end
            give(hero, {class = "Task", duration = 32})
        )");
        ASSERT_TRUE(RunUntilAllDone());
        EXPECT_EQ(Number("ends"), 1);
        EXPECT_FALSE(Hero().HasTasks());
        Run("hero[hook] = nil");
    }
}

TEST_F(TaskSystemTest, TasksAreTakenInOrderAmongThoseThatTheActorAccepts)
{
    Run(R"(
        function hero:acceptsTask(task) return task.name ~= "later" or open end
        function hero:onTaskStart(task) note(task.name) end
        give(hero, {class = "Task", name = "later"})
        give(hero, {class = "Task", name = "second"})
        taskSystem:addTaskAtFront{class = "Task", name = "first", actor = "hero"}
    )");
    game.Step(8);
    EXPECT_EQ(TakeNotes(), (Notes{"first", "second"}));
    EXPECT_TRUE(Hero().IsIdle());

    Run("open = true");
    EXPECT_FALSE(Hero().IsIdle());
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(TakeNotes(), Notes{"later"});
    EXPECT_TRUE(Eval("taskSystem:addTask{class = 'ModifierDelay'}").IsNil());
}

TEST_F(TaskSystemTest, SearchesTellRunningFromPendingWork)
{
    StartLongWork();
    Run("give(hero, {class = 'Task'}); more = give(hero, {class = 'WorkTask', target = stove})");
    const auto atStove = [stove = &Get<Object>("stove")](Task* task) { return IsWorkTaskForObject(task, stove); };

    EXPECT_EQ(Tasks().CountTasks(atStove), 2);
    EXPECT_EQ(Tasks().CountTasks(atStove, nullptr, true), 1);
    EXPECT_EQ(Tasks().FindTask(atStove).get(), &Get<Task>("work"));
    EXPECT_EQ(Tasks().FindPendingTask(atStove).get(), &Get<Task>("more"));

    Tasks().CancelTasksFor(&Hero(), true);
    EXPECT_EQ(Tasks().CountTasks(atStove), 2);
    Run("taskSystem:abortWorkTasksFor(hero, stove)");
    EXPECT_EQ(Tasks().CountTasks([](Task*) { return true; }), 1);
}

TEST_F(TaskSystemTest, WorkLocksItsCellAndTakesInputWhileItExists)
{
    Hero().SetLocation(800, 160);
    Run(R"(
        stove.blockInputDuringWork = true
        function stove:onWorkClick(task, x, y) note(x .. "," .. y); return true end
        work = give(hero, {class = "WorkTask", target = stove, duration = 200, positionLock = {10, 10}})
    )");
    const GridNode& cell = *GetCurrentLevelGrid()->GetNode(0, 0);
    EXPECT_EQ(cell.GetPositionLocks(), 1);

    game.Step();
    EXPECT_EQ(Get<Task>("work").GetMouseOverObject(), &Get<Object>("stove"));
    game.Click(PointF(1500, 1000));
    EXPECT_EQ(TakeNotes(), Notes{"1500,1000"});

    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(cell.GetPositionLocks(), 0);
}

TEST_F(TaskSystemTest, ScriptedTaskRunsItsFunctionsAndFinishesOnce)
{
    Run(R"(
        spy(taskSystem, "system", "onTaskFinish", "onTaskCancel")
        give(hero, {class = "LuaTask", duration = 48})
        give(hero, {class = "LuaTask", start = "function() return false end"})
        give(hero, {class = "DirectionTask", direction = "left"})
        give(hero, {class = "LuaTask", getWorkTarget = function() return {200, 160} end,
            update = function(self, ms) self.sum = (self.sum or 0) + ms; return self.sum >= 32 end,
            finish = function(self) note(hero.x .. " after " .. self.sum) end})
    )");
    ASSERT_TRUE(RunUntilAllDone());
    EXPECT_EQ(TakeNotes(),
              (Notes{"system.onTaskFinish:LuaTask", "system.onTaskCancel:LuaTask", "system.onTaskCancel:DirectionTask",
                     "system.onTaskFinish:WalkToTask", "system.onTaskFinish:LuaTask", "200 after 32"}));
}

/// The parameter describes a task that is under way after a few frames.
class TaskLifetimeTest : public TaskTest, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        Run(std::string("task = give(guest, {") + GetParam() + "})");
        game.Step(3);
        ASSERT_TRUE(Guest().HasTasks());
    }
};

TEST_P(TaskLifetimeTest, ActorDies)
{
    Guest().SetObsolete(true);
    game.Step(2);
    EXPECT_TRUE(Tasks().GetRunningTasks().empty());
}

TEST_P(TaskLifetimeTest, TargetDies)
{
    Get<Object>("stove").SetObsolete(true);
    EXPECT_TRUE(RunUntilAllDone());
    EXPECT_NE(Guest().GetState(), CharacterState::Walking);
}

TEST_P(TaskLifetimeTest, TaskAndActorOutliveTheLevel)
{
    const QV::SmartPtr<Character> guest = &Guest();
    const TaskPtr task = guest->GetCurrentTask();
    UnloadLevel();

    task->Step(16);
    guest->UpdateTasks(16);
    EXPECT_EQ(task->Tick(16), 16);
    EXPECT_TRUE(task->IsFinished());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaskLifetimeTest,
                         testing::Values("class = 'WorkTask', target = stove, duration = -1",
                                         "class = 'WalkToTask', target = stove",
                                         "class = 'NavigateToTask', target = stove",
                                         "class = 'FlyToTask', target = {900, 900}",
                                         "class = 'PlayAnimationTask', animation = 'wave', cycles = 2, wait = true",
                                         "class = 'SetZoomTask', zoomAmount = 2, duration = 500"));

} // namespace
