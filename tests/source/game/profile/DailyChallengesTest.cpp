#include "engine/core/Services.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/scene/GameNode.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "tests/source/game/profile/ProfileTest.h"

#include <ctime>
#include <optional>

namespace
{

constexpr int HourMs = 3'600'000;

/// Central European time, whose clocks changed on 31 March and 27 October 2024.
class DailyChallengesTest : public ProfileTest, public QV::iMessageListener
{
protected:
    DailyChallengesTest()
    {
        if (const char* zone = getenv("TZ"))
            previousZone = zone;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }

    ~DailyChallengesTest() override
    {
        previousZone ? setenv("TZ", previousZone->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    void StartAt(const char* time, const std::string& settings = {})
    {
        content.Write("script/DailyChallenges.lua", R"(
            forceHour, timeForNewHour, timeForNewMinute = true, 9, 0
            dailychallenges = {{chId = "pies", episodeId = 1, shiftId = 5}, {chId = "tea", episodeId = 2, shiftId = 4}}
            heroes = {{heroId = "cook"}}
        )" + settings);
        SetTime(time);
        Start();
        QV::GetServices().messageSender->AddListener(this);
    }

    void SetTime(const char* time) { game.Clock().SetCalendarMs(QV::ParseDateTime(time) / QV::TicksPerMillisecond); }
    void GoTo(const char* time)
    {
        SetTime(time);
        game.Step(2);
    }

    void OnMessage(const QV::Message& message) override { clears += message.id == MESSAGE_DAILY_CHALLENGE_CLEARED; }

    static MorDailyChallengesManager& Dailies() { return *Profile().GetDailyChallengesManager(); }
    static const MorPlayer::DailyChallenge& Saved() { return Profile().dailyChallenge; }

    int clears = 0;

private:
    std::optional<std::string> previousZone;
};

TEST_F(DailyChallengesTest, AChallengeLastsOverMidnightAndARestartUntilTheRefresh)
{
    StartAt("2024-05-06 20:00:00");
    const DailyChallengeEntry first = *Dailies().GetCurrentChallenge();
    EXPECT_EQ(Saved().finish, "2024-05-07 09:00:00.0");
    EXPECT_TRUE(IsTrue("heroes == nil and forceHour == nil"));
    Win(first.episodeId, first.shiftId);

    Restart();
    GoTo("2024-05-07 08:00:00");
    EXPECT_EQ(Saved().id, first.chId);
    EXPECT_NEAR(Dailies().GetTimeLeft(), HourMs, 100);

    QV::GetServices().messageSender->AddListener(this);
    GoTo("2024-05-07 09:00:00");
    EXPECT_NE(Saved().id, first.chId);
    EXPECT_EQ(Saved().finish, "2024-05-08 09:00:00.0");
    EXPECT_EQ(Profile().GetShiftStatistics(first.episodeId, first.shiftId).timesFinished, 0);
    EXPECT_EQ(clears, 1);
}

TEST_F(DailyChallengesTest, ChangesOfTheClocksAndLongAbsencesStartOneChallengeEach)
{
    const struct
    {
        const char *now, *finish;
    } visits[] = {
        {"2024-03-30 12:00:00", "2024-03-31 01:00:00.0"}, {"2024-03-31 12:00:00", "2024-04-01 02:00:00.0"},
        {"2024-04-01 12:00:00", "2024-04-02 01:00:00.0"}, {"2024-05-01 12:00:00", "2024-05-02 01:00:00.0"},
        {"2024-10-27 12:00:00", "2024-10-28 00:00:00.0"}, {"2024-10-28 12:00:00", "2024-10-29 01:00:00.0"},
    };
    StartAt("2024-03-01 12:00:00", "timeForNewHour = 1");
    for (const auto& [now, finish] : visits)
    {
        SCOPED_TRACE(now);
        const QV::utf8string previous = Saved().id;
        clears = 0;
        GoTo(now);
        game.Step(5);
        EXPECT_NE(Saved().id, previous);
        EXPECT_EQ(Saved().finish, finish);
        EXPECT_EQ(clears, 1);
    }
}

TEST_F(DailyChallengesTest, TheLastHourOfALongDayStillHasAWindow)
{
    StartAt("2024-10-27 23:30:00", "timeForNewHour = 0");
    game.Step(5);
    EXPECT_GT(Dailies().GetTimeLeft(), 0);
    EXPECT_EQ(clears, 0);
}

TEST_F(DailyChallengesTest, ATimedWindowMayWaitForTheDialog)
{
    StartAt("2024-05-06 12:00:00", "forceHour, startOnlyWithDialog, availabilityTime = false, true, 3600");
    EXPECT_FALSE(Dailies().GetCurrentChallenge());
    EXPECT_EQ(Dailies().GetTimeLeft(), HourMs);

    Dailies().SetDialog(QV::MakeSmart<QV::GameNode>().Get());
    GoTo("2024-05-06 12:30:00");
    EXPECT_NEAR(Dailies().GetTimeLeft(), HourMs / 2, 500);

    GoTo("2024-06-06 12:00:00");
    EXPECT_FALSE(Dailies().GetCurrentChallenge());
    EXPECT_FALSE(Saved().previousId.empty());
    EXPECT_EQ(clears, 1);
}

TEST_F(DailyChallengesTest, ProgressUnlocksAndRetiresChallengesAndHeroes)
{
    StartAt("2024-05-06 12:00:00", R"(
        dailychallenges[1].unavailableWhenCompleteEpisodeId, dailychallenges[1].unavailableWhenCompleteShiftId = 1, 1
        heroes = {{heroId = "cook", unavailableForChallenges = {"tea"}},
            {heroId = "aunt", availableWhenCompleteEpisodeId = 1, availableWhenCompleteShiftId = 1}})");
    EXPECT_FALSE(Dailies().IsChallengeAvailable("tea"));
    Dailies().MarkHeroNotified("cook");

    Win(1, 1);
    Dailies().Refresh();
    EXPECT_EQ(Saved().id, "pies");
    EXPECT_FALSE(Dailies().IsChallengeAvailable("pies"));
    EXPECT_THAT(Dailies().GetUnnotifiedHeroes(), testing::ElementsAre("aunt"));
    EXPECT_EQ(Dailies().GetUnstartedChallenges().size(), 1u);
    Dailies().MarkChallengeShiftSeen("tea");
    EXPECT_TRUE(Dailies().GetUnstartedChallenges().empty());

    Profile().dailyChallenge.id = "unknown";
    Restart();
    EXPECT_EQ(Saved().id, "tea");
    EXPECT_EQ(Saved().heroId, "aunt");
}

} // namespace
