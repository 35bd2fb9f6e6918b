#include "engine/core/text/Format.h"

#include "engine/core/DateTime.h"
#include "tests/engine/core/support/FakeApplication.h"
#include "tests/engine/core/support/VirtualClock.h"

#include <gtest/gtest.h>

namespace QV
{
namespace
{

TEST(FormatTest, TextsOfAnyLengthComeOutWhole)
{
    for (const int length : {0, 255, 256, 5000})
        EXPECT_EQ(Format("%s", std::string(length, 'x').c_str()), std::string(length, 'x'));
}

TEST(FormatTest, NumbersToText)
{
    const std::pair<utf8string, const char*> cases[] = {
        {FormatHex(255, 4), "00FF"},
        {FormatHex(-1, -3), "FFFFFFFF"},
        {FormatFloat(2.5, 3, true), "2.5"},
        {FormatFloat(20, 2, true), "20"},
        {FormatFloat(20, 0, true), "20"},
        {FormatFloat(0.123456789, -1), "0.123457"},
        {FormatGroupedNumber(999), "999"},
        {FormatGroupedNumber(-123456), "-123,456"},
        {FormatGroupedNumber(1234567, "\u2002"), "1\u2002234\u2002567"},
        {FormatGroupedFloat(1234.5f, -1), "1,234.500000"},
        {FormatGroupedFloat(1234.9f, 0), "1,234"},
        {FormatGroupedFloat(999.999f, 2), "1,000.00"},
        {FormatGroupedFloat(-0.25f, 2), "-0.25"},
        {FormatDuration(5000, false, true), "05"},
        {FormatDuration(5000, true, false), "0:05"},
        {FormatDuration(65000, false, true), "01:05"},
        {FormatDuration(3723000, false, false), "1:2:03"},
        {FormatDuration(3600000, false, true), "1:00:00"},
    };

    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(FormatTest, TextToInteger)
{
    const std::pair<const char*, int> cases[] = {{"1,234", 1234}, {"#ff", 255},     {"0x1F", 31}, {"0X1f", 31},
                                                 {"12abc", 12},   {"-7", -7},       {"012", 12},  {"", 0},
                                                 {"x", 0},        {"#FFFFFFFF", -1}};

    for (const auto& [text, value] : cases)
        EXPECT_EQ(StringToInt(text), value) << text;
}

TEST(FormatTest, SymbolsComeFromTheTextTable)
{
    Testing::FakeApplication application;
    application.texts = {{"DIGIT_GROUPING_SYMBOL", "."}, {"FRACTION_SYMBOL", ","}};
    EXPECT_EQ(FormatGroupedFloat(1234.5f, 2), "1.234,50");
    EXPECT_EQ(StringToInt("1.234"), 1234);

    application.texts["DIGIT_GROUPING_SYMBOL"] = "_";
    EXPECT_EQ(GetGroupingSymbol(), "\u2002");
}

TEST(FormatTest, TranslatedTextsOnlyGetConversionsThatFit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"%03d of %.1lf é %-4s|", "007 of 2.5 é ab  |"},
        {"%s%n %d%% %", "%s%n 7% %"},
        {"%d %f %s %s %d", "7 2.500000 ab %s %d"},
        {"%*d %1$d %99999999d", "%*d %1$d %99999999d"},
    };

    Testing::FakeApplication application;
    for (const auto& [text, expected] : cases)
    {
        application.texts["ID_WIN"] = text;
        EXPECT_EQ(FormatText("ID", {7, 2.5, "ab"}), expected);
    }
    EXPECT_EQ(FormatText("MISSING", {7}), "");
}

TEST(DateTimeTest, LocalTimeSurvivesTheRoundTrip)
{
    const DateTime moment = ParseDateTime("2024-01-02 03:04:05.006");
    EXPECT_EQ(FormatDateTime(moment), "2024-01-02 03:04:05.6");
    EXPECT_EQ(ParseDateTime(FormatDateTime(moment)), moment);
    EXPECT_EQ(moment - ParseDateTime("2024-01-02"), 11045 * TicksPerSecond + 6 * TicksPerMillisecond);
    EXPECT_LT(ParseDateTime("never"), 0);

    Testing::VirtualClock clock;
    clock.SetCalendarMs(moment / TicksPerMillisecond);
    SleepMs(1000);
    EXPECT_EQ(GetCurrentDateTime(), moment + TicksPerSecond);
    EXPECT_EQ(GetFileTimeStamp(), "2024-01-02 03-04-06");
}

} // namespace
} // namespace QV
