#include "engine/io/FileSystem.h"

#include "tests/engine/core/support/FakeApplication.h"

#include <gtest/gtest.h>

namespace QV::Testing
{
namespace
{

TEST(FileSystemTest, PathTextIsCutAtTheRightPlaces)
{
    const struct
    {
        utf8string (*function)(const utf8string&);
        const char* path;
        const char* expected;
    } cases[] = {
        {NormalizePath, "a//b/./c/", "a/b/c"},
        {NormalizePath, ".\\.\\a\\b\\", "a/b"},
        {NormalizePath, "./", "."},
        {NormalizePath, "../a/../b", "../a/../b"},
        {NormalizePath, "a./b", "a./b"},
        {StripLeadingSlash, "\\images//a.png", "images/a.png"},
        {GetDirectoryPart, "./a//b\\c.lua", "./a//b"},
        {GetDirectoryPart, "c.lua", ""},
        {GetFileNameOnly, "./a/b.lua", "b.lua"},
        {GetFileNameOnly, "c.lua", "c.lua"},
        {GetFileNameOnlyWithoutExtension, "é/level.1.lua", "level.1"},
        {GetFileNameOnlyWithoutExtension, "a.b/", "a.b/"},
        {GetExtension, "a.pvr.LZMA", "lzma"},
        {GetExtension, "archive", "archive"},
        {GetExtension, "name.", ""},
        {RemoveExtension, "dir.old/file", "dir.old/file"},
        {RemoveExtension, "dir/file.txt", "dir/file"},
    };
    for (const auto& [function, path, expected] : cases)
    {
        EXPECT_EQ(function(path), expected) << path;
    }
}

TEST(FileSystemTest, SafeFileNamesDropWhatSomeSystemRefuses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"COM1", "OM1"},          {"COM10", "COM10"}, {"LPT1.txt", "PT1.txt"}, {"con", "con"}, {".", ""},
        {" my:name?.", "myname"}, {"Zoë B", "Zo B"},  {"../a\\b\t\"", ".ab"},  {"", ""},
    };
    for (const auto& [name, expected] : cases)
    {
        EXPECT_EQ(MakeSafeFileName(name, true), expected) << name;
    }
    EXPECT_EQ(MakeSafeFileName("a b", false), "ab");
}

TEST(FileSystemTest, PlaceholdersExpand)
{
    EXPECT_EQ(ExpandPathPlaceholders("<studio>/<game name>"), "Quorvel/<game name>");

    FakeApplication application;
    application.gameName = "Tea: Time";
    const std::string dataHome = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(ExpandPathPlaceholders("<shared app data>/<studio>/<game name>"), dataHome + "/Quorvel/Tea Time");
    EXPECT_EQ(GetAppDataDir(), dataHome + "/<game specific>");
    EXPECT_TRUE(FileExists(ExpandPathPlaceholders("<app>")));
    EXPECT_EQ(ExpandPathPlaceholders("<app dir>/engine_io_tests"), GetExePath());
}

TEST(FileSystemTest, CreatesAChainOfFolders)
{
    const TempFolder folder;
    CreateDirectories(folder.Path("a/b\\c/"));

    EXPECT_TRUE(DirectoryExists(folder.Path("a/b/c")));
    EXPECT_FALSE(FileExists(folder.Path("a/b/c")));
}

} // namespace
} // namespace QV::Testing
