#include "engine/core/Numeric.h"

#include "engine/core/Rand.h"
#include "engine/core/Scrambler.h"
#include "tests/engine/core/support/Printers.h"

#include <climits>
#include <cstdlib>
#include <set>

namespace QV
{
namespace
{

TEST(NumericTest, RemaindersTakeTheSignOfTheDivisor)
{
    const int cases[][3] = {{-1, 5, 4}, {5, 5, 0}, {-7, -3, -1}, {7, -3, -2}, {7, 2, 1}, {3, 0, 0}, {INT_MIN, -1, 0}};
    for (const auto& [a, b, remainder] : cases)
    {
        EXPECT_EQ(PositiveModulo(a, b), remainder) << a << " mod " << b;
        EXPECT_EQ(PositiveFmod(a, b), remainder) << a << " mod " << b;
    }
    EXPECT_LT(PositiveFmod(-1e-9f, TwoPi), TwoPi);
}

TEST(NumericTest, TruncateIsDefinedEverywhere)
{
    EXPECT_EQ(Truncate(-2.9), -2);
    EXPECT_EQ(Truncate(1e30), INT_MAX);
    EXPECT_EQ(Truncate<unsigned>(-5), 0u);
    EXPECT_EQ(Truncate(std::nan("")), 0);
}

TEST(NumericTest, ProjectionTellsWhereTheFootLies)
{
    const struct
    {
        PointF point;
        PointF nearest;
        float result;
    } cases[] = {{{-2, 5}, {0, 0}, -20}, {{4, 5}, {4, 0}, 0}, {{13, -1}, {10, 0}, 30}};

    PointF found;
    for (const auto& [point, nearest, result] : cases)
    {
        EXPECT_EQ(ProjectPointOnSegment(point, {0, 0}, {10, 0}, &found), result);
        EXPECT_EQ(found, nearest);
    }
    ProjectPointOnSegment({1, 1}, {3, 3}, {3, 3}, &found);
    EXPECT_EQ(found, PointF(3, 3));
}

TEST(NumericTest, ApproachKeepsItsSpeedLimitAndStopsOnTheTarget)
{
    const struct
    {
        float target;
        bool bothWays;
        float end;
    } cases[] = {{100, false, 100}, {-100, true, -100}, {-100, false, 0}};

    for (const auto& [target, bothWays, end] : cases)
    {
        float value = 0;
        float speed = 0;
        float topSpeed = 0;
        for (int frame = 0; frame < 400 && value != target; ++frame)
        {
            AccelerateTowards(16, value, target, speed, 50, 100, 100, bothWays);
            topSpeed = std::max(topSpeed, std::abs(speed));
        }
        EXPECT_EQ(value, end);
        EXPECT_LE(topSpeed, 50);
    }

    float value = 0;
    float speed = 50;
    EXPECT_TRUE(AccelerateTowards(100, value, 10, speed, 50, 100, 100, false));
    EXPECT_FLOAT_EQ(speed, 40) << "too fast to stop in the distance left";
}

TEST(RandTest, IsTheGeneratorOfPosix)
{
    constexpr std::uint64_t seed = 0x123456789ABC;
    constexpr std::uint64_t state = seed ^ 0x5DEECE66D;
    unsigned short reference[] = {state & 0xFFFF, state >> 16 & 0xFFFF, state >> 32};
    Rand rand(seed | 0xFFFF000000000000);

    for (int round = 0; round < 20; ++round)
    {
        EXPECT_EQ(rand.Next(32), jrand48(reference));
        EXPECT_NEAR(rand.NextFloat(), erand48(reference), 1.0 / (1 << 24));
        EXPECT_EQ(rand.NextInt(0), 0);
        EXPECT_EQ(rand.NextInt(7), (jrand48(reference) % 7 + 7) % 7);

        std::uint8_t bytes[5];
        rand.NextBytes(bytes, 5);
        EXPECT_EQ(bytes[1], jrand48(reference) >> 8 & 0xFF);
        EXPECT_EQ(bytes[4], jrand48(reference) & 0xFF);
    }
}

TEST(ScramblerTest, DependsOnlyOnThePositionAndUndoesItself)
{
    const std::string plain(1000, 'a');
    std::string whole = plain;
    ScrambleBuffer(whole.data(), 0, 1000);
    EXPECT_EQ(std::set<char>(whole.begin(), whole.end()).size(), 128u);
    EXPECT_TRUE(std::ranges::all_of(whole, [](unsigned char byte) { return byte < 0x80; }));
    EXPECT_EQ(whole.substr(0, 256), whole.substr(256, 256));

    ScrambleBuffer(whole.data(), 0, 300);
    ScrambleBuffer(whole.data() + 300, -300, 700);
    ScrambleBuffer(whole.data(), 0, -1);
    EXPECT_EQ(whole, plain);
}

} // namespace
} // namespace QV
