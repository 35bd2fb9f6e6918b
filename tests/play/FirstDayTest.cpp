#include "source/game/profile/MorPlayer.h"
#include "tests/play/support/GameTest.h"

#include <filesystem>
#include <set>

namespace
{

class FirstDayTest : public GameTest
{
protected:
    /// Plays as a new player who takes seconds over each click, so that the arrows come up, and checks in every frame
    /// that the arrow points at something that the coach's words speak of, if both are shown. Gives the lessons
    /// shown, and saves a picture of each.
    std::set<std::string> PlaySlowlyBesideTheCoach(const std::string& condition)
    {
        game.Run(R"(
            local function wantedAt(place, station)
                for _, group in ipairs(Guests.present()) do
                    local wishes = group.state == "Ordering" and group.place == place and group.order.currentStep
                    for _, product in ipairs(wishes and wishes.productNames or {}) do
                        if station.ingredientName and product:find(station.ingredientName, 1, true) then
                            return true
                        end
                    end
                end
                return false
            end
            local spokenOf = {
                LESSON_MAKE = function(target) return wantedAt("table", target) end,
                LESSON_SERVE = function(target) return target.place == "table" and target.group ~= nil end,
                LESSON_SERVE_COUNTER = function(target)
                    return target.group ~= nil and target.group.place == "counter" or wantedAt("counter", target)
                end,
                LESSON_PAY = function(target) return target.name == "counter" end,
                LESSON_CLEAN = function(target) return target.plateState == "dirty" end,
                LESSON_COMPOUND = function(target) return target.name == "waffle" or target.name == "berries" end,
                LESSON_TRAY = function() return false end,
            }
            function coachDisagrees()
                local coach = level and not level.__deleted and level:getChild("coach")
                local target = coach and coach.fadingTo == 1 and hints.arrowTarget
                return target and not spokenOf[coach.lesson](target) and coach.lesson .. " beside the arrow on " ..
                    target.name or nil
            end
        )");
        std::set<std::string> lessons;
        const auto watch = [&] {
            if (const std::string disagreement = game.Text("coachDisagrees() or ''"); !disagreement.empty())
                ADD_FAILURE() << disagreement << " at " << game.Number("level.elapsedTime") << " ms";
            // Once the arrow that was there before has shrunk away.
            const char* settled = "level and not level.__deleted and level:getChild('coach').alpha == 1 and "
                                  "level.elapsedTime - level:getChild('coach').shownAt >= 400";
            if (game.IsTrue(settled) && lessons.insert(game.Text("level:getChild('coach').lesson")).second)
                game.Screenshot("first-day-coach-" + std::to_string(lessons.size()));
            return HasFailure() || game.IsTrue(condition);
        };
        constexpr int PauseMs = 8000;
        constexpr int LimitMs = 400'000;
        const std::int64_t deadline = game.Clock().MonotonicMs() + LimitMs;
        while (!game.RunUntil(watch, PauseMs) && !HasFailure() && game.Clock().MonotonicMs() < deadline)
        {
            if (const std::optional<QV::PointF> position = ChooseClick())
                game.Click(*position);
        }
        return lessons;
    }
};

TEST_F(FirstDayTest, ANewPlayerWinsItAndFindsTheProgressAgain)
{
    Launch();
    game.Screenshot("first-day-1-splash");

    ASSERT_TRUE(game.RunUntil("hero and hero.messageDialogs"));
    game.RunFor(1000);
    game.Screenshot("first-day-2-story");

    const std::pair<const char*, const char*> stages[] = {{"LESSON_MAKE", "first-day-3-order"},
                                                          {"LESSON_PAY", "first-day-4-pay"},
                                                          {"LESSON_COMPOUND", "first-day-5-busy"}};
    for (const auto& [lesson, picture] : stages)
    {
        ASSERT_TRUE(PlayUntil(std::string("level:getChild('coach').lesson == '") + lesson + "'"));
        game.RunFor(2600);
        game.Screenshot(picture);
    }

    ASSERT_TRUE(PlayShift());
    EXPECT_TRUE(game.IsTrue("level.score >= level.star1Score"));
    game.RunFor(4000);
    game.Screenshot("first-day-6-result");

    game.RequestClose();
    game.RunFor(600);
    game.Screenshot("first-day-7-quit");
    ClickButton("yes");
    EXPECT_FALSE(game.IsRunning());

    Launch();
    EXPECT_TRUE(GetCurrentMorPlayer()->IsShiftCompleted(1, 1));
    EXPECT_GT(GetCurrentMorPlayer()->GetMoney(), 0);
}

TEST_F(FirstDayTest, TheCoachTeachesPayingBeforeCleaningAndComesBackToIt)
{
    Launch();
    const std::string lesson = "level:getChild('coach').lesson";
    ASSERT_TRUE(PlayUntil("level and (level:getObject('table1').group or {}).state == 'Eating'"));

    // The guest gets up with a coin and leaves a used table behind: the coin comes first.
    ASSERT_TRUE(game.RunUntil("level:getObject('table1').plateState == 'dirty'"));
    game.RunFor(300);
    EXPECT_EQ(game.Text(lesson), "LESSON_PAY");
    ASSERT_TRUE(game.RunUntil("level.customerGroups[1].state == 'Paying'"));
    game.Resize({1366, 768});
    game.RunFor(300);
    game.Screenshot("first-day-paying");
    EXPECT_EQ(game.Text(lesson), "LESSON_PAY");

    game.Click("level:getObject('counter')");
    ASSERT_TRUE(game.RunUntil(lesson + " ~= 'LESSON_PAY'"));
    EXPECT_EQ(game.Text(lesson), "LESSON_CLEAN");
}

TEST_F(FirstDayTest, TheCoachSpeaksOfWhatTheArrowPointsAt)
{
    Launch();
    game.Resize({1920, 1080});
    ASSERT_TRUE(game.RunUntil("hero and hero.messageDialogs"));
    const std::set<std::string> lessons = PlaySlowlyBesideTheCoach("scene:hasDialog('levelDone')");
    EXPECT_THAT(lessons, testing::IsSupersetOf(
                             {"LESSON_MAKE", "LESSON_SERVE", "LESSON_PAY", "LESSON_CLEAN", "LESSON_SERVE_COUNTER"}));
}

TEST_F(FirstDayTest, TheSameSeedAndClicksGiveTheSameScore)
{
    const auto playAfresh = [this] {
        game.Stop();
        std::filesystem::remove_all(std::string(std::getenv("XDG_DATA_HOME")) + "/Quorvel");
        Launch();
        EXPECT_TRUE(game.RunUntil("level"));
        EXPECT_TRUE(PlayShift());
        return std::pair(game.Number("level.score"), game.Number("level.elapsedTime"));
    };
    const auto first = playAfresh();
    EXPECT_GT(first.first, 0);
    EXPECT_EQ(playAfresh(), first);
}

} // namespace
