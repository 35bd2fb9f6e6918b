#pragma once

#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/grid/Grid.h"
#include "tests/source/cm/support/LevelTest.h"

/// A level with the characters `hero` at (160, 160) and `guest` at (160, 800), and the object `stove`, whose work
/// position is (800, 160). Scripts record what happens with note(text) and spy(table, label, hook, ...).
class TaskTest : public LevelTest
{
protected:
    void SetUp() override
    {
        AddImage("cook", {40, 80});
        AddImage("cook_idle", {40, 80});
        AddImage("cook_walk", {160, 80}, "cols = 4");
        AddImage("cook_wave", {160, 80}, "cols = 4");
        AddImage("cook_wave:party", {160, 80}, "cols = 4");
        AddScript(R"(
            notes = {}
            function note(text) notes[#notes + 1] = text end
            function spy(target, label, ...)
                for _, hook in ipairs{...} do
                    local original = target[hook]
                    target[hook] = function(self, task, ...)
                        note(label .. "." .. hook .. ":" .. task.className)
                        return original and original(self, task, ...)
                    end
                end
            end
            function give(actor, description)
                description.actor = actor
                return taskSystem:addTask(description)
            end
        )");
        LoadLevel("values = {heroWalkSpeed = 600}");
        const std::string cook = "class = 'Character', baseAnimation = 'cook', defaultSection = 'test', "
                                 "defaultAnimation = 'idle', ";
        Add<Character>("{" + cook + "name = 'hero', x = 160, y = 160}");
        Add<Character>("{" + cook + "name = 'guest', x = 160, y = 800}");
        Add<Object>("{class = 'Object', name = 'stove', x = 800, y = 60}").SetWorkPos({800, 160});
        GetCurrentLevel()->SetHero(&Hero());
    }

    Character& Hero() { return Get<Character>("hero"); }
    Character& Guest() { return Get<Character>("guest"); }
    static TaskSystem& Tasks() { return *GetCurrentTaskSystem(); }

    std::vector<std::string> TakeNotes() { return Run("local all = notes; notes = {}; return all").To<Notes>(); }

    static bool IsAllDone()
    {
        return Tasks().GetRunningTasks().empty() && Tasks().GetPendingTasks().empty() &&
               Tasks().GetAnimations().empty();
    }
    [[nodiscard]] testing::AssertionResult RunUntilAllDone() { return game.RunUntil(IsAllDone, 10'000); }

    /// Down the column of x = 448 to 512, from the top to y = 384.
    static void BuildWall(std::uint32_t flags = GridNode::Blocked)
    {
        for (int row = 0; row < 6; ++row)
            GetCurrentLevelGrid()->GetNode(7, row)->flags = flags;
    }

    /// Runs until all is done; gives the greatest y that the object reached.
    float RunAndFindLowestPoint(const Object& object)
    {
        float lowest = 0;
        EXPECT_TRUE(game.RunUntil([&] {
            lowest = std::max(lowest, object.GetPosition().y);
            return IsAllDone();
        }));
        return lowest;
    }

    using Notes = std::vector<std::string>;
};
