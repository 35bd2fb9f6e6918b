#include "engine/framework/TaskManagerTimed.h"
#include "tests/engine/core/support/VirtualClock.h"

#include <gmock/gmock.h>

namespace QV
{
namespace
{

using testing::ElementsAre;

class TaskManagerTest : public testing::Test
{
protected:
    struct Task : iTask
    {
        Task(const char* name, std::vector<std::string>& events) : iTask(name), events(events) {}

        void Start() override { Note("start"); }
        void OnRemoved() override { Note("removed"); }
        void Update(int ms) override
        {
            Note(std::to_string(ms));
            if (action)
                std::exchange(action, nullptr)();
        }
        void Note(const std::string& event) { events.push_back(GetTaskName().str() + " " + event); }

        std::vector<std::string>& events;
        std::function<void()> action;
    };

    std::shared_ptr<Task> MakeTask(const char* name) { return std::make_shared<Task>(name, events); }
    std::vector<std::string> RunFrame()
    {
        manager.Frame();
        return std::exchange(events, {});
    }

    Testing::VirtualClock clock;
    std::vector<std::string> events;
    TaskManagerTimed manager;
};

TEST_F(TaskManagerTest, SleepsOffThePeriodAndClampsLongSteps)
{
    const struct
    {
        int maxFps;
        int workMs;
        int sleptMs;
        const char* step;
    } cases[] = {
        {0, 5, 11, "a 16"}, {60, 16, 0, "a 16"}, {30, 3, 30, "a 33"}, {-1, 40, 0, "a 40"}, {60, 250, 0, "a 100"}};
    manager.AddTask(MakeTask("a"));
    RunFrame();

    for (const auto& [maxFps, workMs, sleptMs, step] : cases)
    {
        manager.SetMaxFps(maxFps);
        clock.Advance(workMs);
        const std::int64_t before = clock.GetSleptMs();
        EXPECT_THAT(RunFrame(), ElementsAre(step));
        EXPECT_EQ(clock.GetSleptMs() - before, sleptMs) << step;
    }
}

TEST_F(TaskManagerTest, TasksComeAndGoDuringAFrame)
{
    const auto first = MakeTask("first"), removed = MakeTask("removed"), added = MakeTask("added");
    const auto fleeting = MakeTask("fleeting"), sleeping = MakeTask("sleeping");
    for (const auto& task : {first, removed, sleeping, first})
        manager.AddTask(task);
    sleeping->SetActive(false);
    first->action = [&] {
        manager.AddTask(added);
        manager.AddTask(fleeting);
        manager.RemoveTask(fleeting.get());
        manager.RemoveTask(removed.get());
    };

    EXPECT_THAT(RunFrame(), ElementsAre("first start", "first 16", "fleeting removed", "removed removed"));
    sleeping->SetActive(true);
    EXPECT_THAT(RunFrame(), ElementsAre("first 16", "sleeping start", "sleeping 16", "added start", "added 16"));
}

} // namespace
} // namespace QV
