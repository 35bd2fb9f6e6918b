#include "engine/core/SystemServices.h"

#include "tests/engine/core/support/FakeGameWindow.h"
#include "tests/engine/core/support/LogCapture.h"
#include "tests/engine/core/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace QV
{
namespace
{

/// Makes a folder of its own the whole search path, so that no real browser can start.
class ShellOpenTest : public testing::Test
{
protected:
    ShellOpenTest() { setenv("PATH", folder.Path().c_str(), 1); }
    ~ShellOpenTest() override { setenv("PATH", searchPath.c_str(), 1); }

    const std::string searchPath = std::getenv("PATH");
    Testing::TempFolder folder;
    Testing::FakeGameWindow window;
    Testing::LogCapture log;
};

TEST_F(ShellOpenTest, TargetIsOneArgumentAndNeverAnOption)
{
    const std::string opener = folder.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > arguments\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Reading a pipe waits for the opener.
    ASSERT_EQ(mkfifo(folder.Path("arguments").c_str(), S_IRWXU), 0);
    window.fullScreen = true;

    ASSERT_TRUE(ShellOpen(&window, "--a b; $(c)", folder.Path()));

    EXPECT_EQ(folder.Read("arguments"), "./--a b; $(c)|");
    EXPECT_TRUE(window.iconified);
}

TEST_F(ShellOpenTest, WithoutAnOpenerTheFullScreenWindowStaysAndTheReasonIsLogged)
{
    window.fullScreen = true;

    EXPECT_FALSE(ShellOpen(&window, "http://example.org/"));

    EXPECT_FALSE(window.iconified);
    EXPECT_TRUE(log.Contains("Couldn't open 'http://example.org/' on the desktop: xdg-open: No such file or directory"))
        << log.Text();
}

TEST(MessageBoxTest, PrintsAndAnswersWithItsFirstButton)
{
    Testing::LogCapture log;
    EXPECT_EQ(ShowMessageBox("Sure?", "Quit", MessageBoxStyle::YesNoCancel), MessageBoxAnswer::Yes);
    EXPECT_EQ(log.Text(), "Quit: Sure?\n");
}

TEST(KeyCodeTest, NumbersGiveTheirCharacters)
{
    const std::pair<int, char32_t> cases[] = {{1, 8},   {3, 0},    {4, 127},  {5, 10}, {17, ' '}, {33, '0'}, {42, '9'},
                                              {45, 10}, {48, '/'}, {52, '.'}, {79, 0}, {-1, 0},   {500, 0}};
    for (const auto& [code, character] : cases)
        EXPECT_EQ(KeyCodeToChar(static_cast<KeyCode>(code)), character) << code;
}

TEST(KeyCodeTest, ModifierCodesStandForEitherSide)
{
    EXPECT_FALSE(IsKeyDown(KeyCode::Control));

    Testing::FakeGameWindow window;
    window.heldKeys = {KeyCode::RightControl};
    EXPECT_TRUE(IsKeyDown(KeyCode::Control));
    EXPECT_TRUE(IsKeyDown(KeyCode::RightControl));
    EXPECT_FALSE(IsKeyDown(KeyCode::LeftControl));
    EXPECT_FALSE(IsKeyDown(KeyCode::Shift));
}

} // namespace
} // namespace QV
