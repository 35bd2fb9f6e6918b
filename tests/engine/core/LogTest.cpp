#include "engine/core/Log.h"

#include "engine/core/DateTime.h"
#include "tests/engine/core/support/FakeApplication.h"
#include "tests/engine/core/support/LogCapture.h"
#include "tests/engine/core/support/VirtualClock.h"

#include <gmock/gmock.h>

namespace QV
{

struct LoggingClass
{
    static std::pair<int, const char*> Complain(int count)
    {
        QV_LOG_ERROR("%d plates", count);
        return {};
    }
};

namespace
{

using testing::EndsWith;
using testing::MatchesRegex;
using testing::StartsWith;

class LogTest : public testing::Test
{
protected:
    std::string ReadFileStartedNow() const { return application.savedData.Read("log/" + GetFileTimeStamp() + ".log"); }

    Testing::VirtualClock clock;
    Testing::FakeApplication application;
    Testing::LogCapture screen;
};

TEST_F(LogTest, LowLevelsLeaveNoTraceAndTheScreenNoFolder)
{
    Log log(Log::ParseFlags("warning", "screen"), "Main", "Game");
    log.SetContext("a.cpp", "F", 3);

    clock.Advance(10);
    log.PrintLevel(Log::Warning, "one");
    clock.Advance(5);
    log.PrintLevel(Log::Info, "dropped");
    clock.Advance(2);
    log.PrintString("100%");
    log.PrintLevel(Log::NoPrefix | Log::NoLineEnd, "bare");

    EXPECT_EQ(screen.Text(), "a.cpp(3) : [F] @10~10\n\tone\na.cpp(3) : [F] @17~7\n\t100%\nbare");
    EXPECT_FALSE(application.savedData.Exists("log"));
}

TEST_F(LogTest, MacrosNameTheirCallerAndOutliveTheLog)
{
    {
        Log log(Log::ToScreen, "Main", "Game");
        SetGlobalLog(&log);
        LoggingClass::Complain(3);
    }
    LoggingClass::Complain(4);

    EXPECT_THAT(screen.Text(),
                MatchesRegex(R"(.*LogTest.cpp\([0-9]+\) : \[QV::LoggingClass::Complain\] @0~0..3 plates.)"));
}

TEST_F(LogTest, EachFileHoldsAHeaderAnd10001Entries)
{
    Log log(Log::ParseFlags("", "file"), "Main", "Game");
    log.SetContext("a.cpp", "F", 3);
    for (int entry = 1; entry <= 10001; ++entry)
        log.Print("entry %d", entry);
    EXPECT_THAT(ReadFileStartedNow().substr(0, 100), StartsWith("GameName[Game]CompName["));
    EXPECT_TRUE(ReadFileStartedNow().ends_with("a.cpp(3) : [F] @0~0\n\tentry 10001\n\n"));

    clock.Advance(1000);
    log.PrintLevel(Log::NoPrefix, "next");
    EXPECT_THAT(ReadFileStartedNow(), StartsWith("GameName[Game]CompName["));
    EXPECT_THAT(ReadFileStartedNow(), EndsWith("]\nnext\n\n"));
    EXPECT_EQ(screen.Text(), "");
}

TEST_F(LogTest, LoggingWhileTheFolderIsLookedUpDoesNotRecurse)
{
    struct NoisyApplication : Testing::FakeApplication
    {
        utf8string GetSavedDataDir() const override
        {
            QV_LOG("looking");
            return savedData.Path();
        }
    } noisy;
    Log log(Log::ToFile, "Main", "Game");
    SetGlobalLog(&log);

    QV_LOG("first");

    EXPECT_THAT(noisy.savedData.Read("log/" + GetFileTimeStamp() + ".log"), EndsWith("first\n\n"));
}

} // namespace
} // namespace QV
