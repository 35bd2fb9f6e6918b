#include "engine/core/Log.h"

#include "engine/core/DateTime.h"
#include "engine/core/text/Format.h"
#include "tests/engine/core/support/FakeApplication.h"
#include "tests/engine/core/support/LogCapture.h"
#include "tests/engine/core/support/VirtualClock.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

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
namespace fs = std::filesystem;

/// What stands in a folder and below it, links not followed: the size and start of each file, the target of each link.
std::map<std::string, std::string> Listing(const Testing::TempFolder& folder)
{
    std::map<std::string, std::string> listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path()))
    {
        const std::string name = fs::relative(entry.path(), folder.Path());
        if (entry.is_symlink())
            listing[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            listing[name] = Format("file of %zu bytes: ", entry.file_size()).str() + folder.Read(name).substr(0, 20);
        else
            listing[name] = entry.is_directory() ? "folder" : "pipe";
    }
    return listing;
}

int Count(std::string_view text, std::string_view part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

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

// The names follow the clock, so a player can put anything at those of the next two minutes. None of it may hold the
// log up, lead it out of its folder or be changed by it, and where a file can be made every entry is kept.
TEST_F(LogTest, WhatStandsAtTheComingNamesNeitherHoldsTheLogUpNorLeadsItOut)
{
    using Plant = std::function<void(const std::string& at, const Testing::TempFolder& outside)>;
    std::vector<int> readers;
    const struct
    {
        const char* planted;
        Plant plant;
    } cases[] = {
        {"a pipe", [](const std::string& at, auto&) { mkfifo(at.c_str(), 0644); }},
        {"a pipe that is read",
         [&](const std::string& at, auto&) {
             mkfifo(at.c_str(), 0644);
             readers.push_back(open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
         }},
        {"a folder", [](const std::string& at, auto&) { fs::create_directory(at); }},
        {"a link out", [](const std::string& at, auto& outside) { fs::create_symlink(outside.Path("kept"), at); }},
        {"a hard link out",
         [](const std::string& at, auto& outside) { fs::create_hard_link(outside.Path("kept"), at); }},
        {"a dangling link", [](const std::string& at, auto& outside) { fs::create_symlink(outside.Path("new"), at); }},
        {"a link for the log folder", nullptr},
    };
    for (const auto& [planted, plant] : cases)
    {
        const Testing::FakeApplication player;
        const Testing::TempFolder outside;
        outside.Write("kept", "mine");
        fs::create_directory(player.savedData.Path("log"));
        for (int second = 0; plant && second < 120; ++second)
        {
            clock.SetCalendarMs(Testing::VirtualClock::DefaultCalendarMs + second * 1000);
            plant(player.savedData.Path("log/" + GetFileTimeStamp().str() + ".log"), outside);
        }
        if (!plant)
        {
            fs::remove(player.savedData.Path("log"));
            fs::create_directory_symlink(outside.Path(), player.savedData.Path("log"));
        }
        clock.SetCalendarMs(Testing::VirtualClock::DefaultCalendarMs);
        const auto before = Listing(player.savedData);
        const auto outsideBefore = Listing(outside);

        {
            Log log(Log::ToFile, "Main", "Game");
            for (int entry = 1; entry <= 10002; ++entry)
            {
                clock.Advance(entry == 10002 ? 1000 : 0);
                log.Print("entry %d", entry);
            }
        }

        EXPECT_EQ(Listing(outside), outsideBefore) << planted;
        std::string made;
        int files = 0;
        for (const auto& [name, standing] : Listing(player.savedData))
        {
            if (!before.contains(name))
            {
                EXPECT_THAT(standing, StartsWith("file of ")) << planted << ": " << name;
                made += player.savedData.Read(name);
                ++files;
            }
            else
                EXPECT_EQ(standing, before.at(name)) << planted << ": " << name;
        }
        // The first file holds 10,001 entries; the last entry starts the second, a second later.
        EXPECT_EQ(files, plant ? 2 : 0) << planted;
        EXPECT_EQ(Count(made, "GameName[Game]"), plant ? 2 : 0) << planted;
        EXPECT_EQ(Count(made, "\tentry "), plant ? 10002 : 0) << planted;
    }
    for (const int pipe : readers)
    {
        char byte = 0;
        EXPECT_LE(read(pipe, &byte, 1), 0);
        close(pipe);
    }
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
