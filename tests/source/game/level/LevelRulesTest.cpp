#include "source/game/level/DayClock.h"
#include "source/game/level/EpisodeRewards.h"
#include "source/game/level/Metadifficulty.h"
#include "source/game/level/ScreenFit.h"
#include "source/game/level/StarScores.h"

#include <gtest/gtest.h>

namespace
{

const StarScores Goals{{1000, 2000, 3000}, 3300};

TEST(ScreenFitTest, CropsSidesThenBottomThenTop)
{
    const struct
    {
        float width, height, scale, x, y, visibleWidth, visibleHeight;
    } cases[] = {
        {1800, 1536, 1, -189.5f, 0, 2048, 1536},     {2048, 1536, 1, -189.5f, 0, 2048, 1536},
        {2400, 1536, 1, -13.5f, 0, 2400, 1536},      {1600, 900, 0.65925f, 0, 0, 2427, 1365.19f},
        {2731, 1536, 1.12526f, 0, -117, 2427, 1469}, {3640, 1536, 1.18154f, 386.2f, -199.68f, 2427, 1469},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.width);
        const ScreenFit fit = ScreenFit::ForWindow(expected.width, expected.height);
        EXPECT_NEAR(fit.scale, expected.scale, 1e-4);
        EXPECT_NEAR(fit.offset.x, expected.x, 0.1);
        EXPECT_NEAR(fit.offset.y, expected.y, 0.1);
        EXPECT_NEAR(fit.visibleWidth, expected.visibleWidth, 0.1);
        EXPECT_NEAR(fit.visibleHeight, expected.visibleHeight, 0.1);
    }
}

TEST(StarScoresTest, TheBarFillsFromIndicatorToIndicator)
{
    const StarScores::Places places{0.5f, 0.6f, 0.9f};
    const struct
    {
        int score, stars;
        float fill;
    } cases[] = {{0, 0, 0},       {500, 0, 0.25f}, {1000, 1, 0.5f},  {1500, 1, 0.55f},
                 {2000, 2, 0.6f}, {3000, 3, 0.9f}, {3150, 3, 0.95f}, {9999, 3, 1}};
    for (const auto& [score, stars, fill] : cases)
    {
        EXPECT_EQ(Goals.CountStars(score), stars) << score;
        EXPECT_FLOAT_EQ(Goals.GetFillFraction(score, places), fill) << score;
    }

    EXPECT_FLOAT_EQ(Goals.GetFillFraction(2150, places, true), 0.75f);
    EXPECT_FLOAT_EQ((StarScores{{0, 0, 0}, 0}.GetFillFraction(0, places)), 1);
}

TEST(EpisodeRewardsTest, EachStarPaysSeparately)
{
    const EpisodeRewards rewards{{100, 200, 400}, {1, 2, 4}, {10, 20, 40}, {1000, 2000, 4000}};

    EXPECT_EQ(rewards.ComputeStarRewards({true, true, true}, {true, true, true}), 700);
    EXPECT_EQ(rewards.ComputeStarRewards({true, true, true}, {false, false, true}), 403);
    EXPECT_EQ(rewards.ComputeStarRewards({true, false, false}, {false, true, true}), 1);
    EXPECT_EQ(rewards.ComputeStarRewards({false, true, true}, {true, true, true}), 0);

    EXPECT_EQ(rewards.ComputeTokens(1, 3, false), 60);
    EXPECT_EQ(rewards.ComputeTokens(0, 2, true), 3000);
    EXPECT_EQ(rewards.ComputeTokens(3, 1, false), 0);
    EXPECT_EQ(rewards.ComputeTokens(-7, 1, false), 10) << "a damaged saved count";
}

TEST(MetadifficultyTest, ValuesFollowTheLevelOnEachSideOfTheDefault)
{
    const MetadifficultyRange::Triple values{0.5f, 1, 2};
    for (const auto& [level, value] : {std::pair(0, 0.5f), {2, 0.7f}, {5, 1}, {7, 1.4f}, {10, 2}, {15, 3}})
        EXPECT_FLOAT_EQ((MetadifficultyRange{0, 5, 10}.Interpolate(values, level)), value) << level;

    for (const int level : {0, 3})
        EXPECT_EQ(MetadifficultyRange().Interpolate(values, level), 1) << "an empty range";
}

TEST(MetadifficultyTest, TheLevelMovesWithTheResult)
{
    const MetadifficultyRules rules{.minScoreExcess = 0, .maxScoreExcess = 500, .strikesToRise = 2};
    const StarFlags hadNone{true, true, true}, hadOne{false, true, true}, hadTwo{false, false, true}, hadAll{};
    const struct
    {
        const char* what;
        int score;
        StarFlags newStars;
        int timesWon, strikes;
        MetadifficultyRules::Verdict verdict;
    } cases[] = {
        {"a near miss", 500, hadNone, 0, 1, {-2, 1}},
        {"a bad miss", 499, hadNone, 0, 1, {0, 1}},
        {"a miss after a win", 600, hadOne, 1, 1, {0, 1}},
        {"a first win far beyond the stars", 3500, hadNone, 1, 1, {2, 0}},
        {"a first win with three stars", 3000, hadNone, 1, 1, {1, 0}},
        {"a plain first win", 2500, hadNone, 1, 1, {0, 1}},
        {"a replay stuck at one star", 1500, hadOne, 2, 1, {-1, 0}},
        {"a replay stuck at two stars", 2500, hadTwo, 2, 1, {-1, 0}},
        {"a replay that gains the second star", 2500, hadOne, 2, 1, {0, 1}},
        {"the first strike", 3100, hadTwo, 2, 0, {0, 1}},
        {"the second strike", 3100, hadTwo, 2, 1, {1, 2}},
        {"a replay of a perfect shift", 1500, hadAll, 5, 1, {0, 1}},
    };
    for (const auto& [what, score, newStars, timesWon, strikes, verdict] : cases)
        EXPECT_EQ(rules.Judge({score, Goals, newStars, timesWon}, strikes), verdict) << what;
}

TEST(DayClockTest, BlinksEverFasterInTheLastPartOfTheDay)
{
    EXPECT_FALSE(DayClock::GetBlinkPeriod(84'000, 100'000));
    EXPECT_NEAR(DayClock::GetBlinkPeriod(85'001, 100'000).value_or(0), 1500, 1);
    EXPECT_NEAR(DayClock::GetBlinkPeriod(92'500, 100'000).value_or(0), 800, 1);
    EXPECT_NEAR(DayClock::GetBlinkPeriod(99'999, 100'000).value_or(0), 100, 1);
    EXPECT_FALSE(DayClock::GetBlinkPeriod(100'000, 100'000));
    EXPECT_FALSE(DayClock::GetBlinkPeriod(0, 0));
}

} // namespace
