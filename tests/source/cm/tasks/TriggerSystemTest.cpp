#include "source/cm/tasks/TriggerSystem.h"
#include "tests/source/cm/support/LevelTest.h"

namespace
{

class TriggerSystemTest : public LevelTest
{
protected:
    struct HardLevel : FixtureLevel
    {
        float CalcValueWithMetadifficultyLevel(const QV::utf8string&) const override { return 0.5f; }
    };

    void RegisterClasses(QV::ObjectFactory& factory) override { factory.Register<HardLevel>("HardLevel"); }
};

TEST_F(TriggerSystemTest, EachDelayCountsFromTheLatestTriggerBeforeIt)
{
    const struct
    {
        const char* fields;
        std::vector<int> times;
    } cases[] = {
        {"triggers = {{delay = 1000}, {delay = '7'}, {delay = 2000, offset = -900}, {delay = 1}}",
         {1000, 1000, 3000, 3001}},
        {"valueMultipliers = {spawnDelay = 0.25}, triggers = {{delay = 8000}, {delay = 2000}, {delay = 400}}",
         {2000, 3000, 3400}},
        {"class = 'HardLevel', triggers = {{trigger = 'spawn', delay = 3000}, {trigger = 'spawn', delay = 3000}, "
         "{trigger = 'other', delay = 3000}}",
         {3000, 4500, 7500}},
        {"shouldCreateTrigger = function(_, name, entry) return entry.answer end, "
         "triggers = {{delay = 10, answer = false}, {delay = 20}, {delay = 30, answer = 0}}",
         {20, 50}},
    };
    for (const auto& [fields, times] : cases)
    {
        std::vector<int> scheduled;
        for (const Trigger& trigger : LoadLevel(fields).GetTriggerSystem()->GetTriggers())
            scheduled.push_back(trigger.time);
        EXPECT_EQ(scheduled, times) << fields;
    }
}

TEST_F(TriggerSystemTest, TriggersFireOnceWhenDueAndNotDuringAStory)
{
    Level& level = LoadLevel(R"(
        fired = "",
        fireTrigger = function(self, name, data) self.fired = self.fired .. name .. (data.mark or "") end,
        triggers = {{trigger = "a", delay = 200, offset = 500}, {trigger = "b", delay = 100}, {trigger = "c", mark = "!"}},
    )");
    game.RunFor(280);
    EXPECT_EQ(Text("level.fired"), "");
    game.RunFor(60);
    EXPECT_EQ(Text("level.fired"), "bc!");

    level.StartStory(false, false, false);
    game.RunFor(1000);
    EXPECT_EQ(Text("level.fired"), "bc!");
    level.EndStory(false, false);
    game.RunFor(1000);
    EXPECT_EQ(Text("level.fired"), "bc!a");
}

} // namespace
