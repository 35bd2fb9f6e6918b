#include "source/cm/tasks/Timer.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

TEST(TimerTest, UpdateReportsOnlyTheCrossingOfTheEnd)
{
    const struct
    {
        Timer timer;
        int ms;
        bool crosses;
        bool expired;
        int time;
    } cases[] = {
        {Timer(100), 99, false, false, 99},
        {Timer(100), 100, true, true, 100},
        {Timer(100, 100), 5, false, true, 105},
        {Timer(0), 5, false, true, 5},
        {Timer(-1), 5, false, false, 0},
        {Timer(100, 0, false), 200, false, false, 0},
        {Timer(100, INT_MAX - 1), 16777215, false, true, INT_MAX},
    };
    for (auto [timer, ms, crosses, expired, time] : cases)
    {
        SCOPED_TRACE(std::to_string(timer.duration) + " by " + std::to_string(ms));
        EXPECT_EQ(timer.Update(ms), crosses);
        EXPECT_EQ(timer.IsExpired(), expired);
        EXPECT_EQ(timer.time, time);
    }
}

TEST(TimerTest, PeriodsAreTakenOnlyWhileTheTimeIsBeyondTheDuration)
{
    const struct
    {
        int duration, time, periods, rest;
    } cases[] = {{100, 100, 0, 100}, {100, 101, 1, 1}, {100, 300, 2, 100}, {0, 50, 0, 50}};

    for (const auto& [duration, time, periods, rest] : cases)
    {
        Timer timer(duration, time);
        EXPECT_EQ(timer.CountAndSubtractPeriods(), periods) << time;
        EXPECT_EQ(timer.time, rest) << time;
    }
}

} // namespace
