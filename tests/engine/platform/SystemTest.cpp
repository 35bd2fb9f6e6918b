#include "engine/platform/Process.h"
#include "engine/platform/SystemInfo.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace QV
{
namespace
{

TEST(SystemTest, DataFolderFollowsXdg)
{
    const std::string original = Platform::GetUserDataDir();

    setenv("XDG_DATA_HOME", "/some/folder//", 1);
    EXPECT_EQ(Platform::GetUserDataDir(), "/some/folder");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_THAT(Platform::GetUserDataDir(), testing::MatchesRegex("/.*\\.local/share"));

    setenv("XDG_DATA_HOME", original.c_str(), 1);
}

TEST(SystemTest, FactsArePlausible)
{
    EXPECT_GT(GetTotalPhysicalMemory(), 64u << 20) << "in bytes, not in the kernel's kilobytes";
    EXPECT_EQ(GetFreeDiskSpace("/no/such/folder"), 0u);
    EXPECT_GT(GetFreeDiskSpace(""), 0u);
    EXPECT_EQ(std::filesystem::path(Platform::GetExecutablePath()).filename(),
              std::filesystem::path(Platform::GetCommandLine().at(0)).filename());
}

} // namespace
} // namespace QV
