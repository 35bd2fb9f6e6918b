#include "engine/core/Scrambler.h"
#include "engine/io/FileSystem.h"
#include "engine/io/archives/ArchiveFile.h"
#include "tests/engine/core/support/LogCapture.h"
#include "tests/engine/io/support/Command.h"
#include "tests/engine/io/support/IoTest.h"
#include "tools/packer/ArchiveWriter.h"
#include "tools/packer/Compression.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <random>

namespace QV::Testing
{
namespace
{

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr StorageMethod compressingMethods[] = {StorageMethod::Brotli, StorageMethod::Lzma, StorageMethod::Zlib};

std::string MakeText()
{
    std::string text;
    for (int line = 0; line < 2000; ++line)
    {
        text += "guest " + std::to_string(line * line) + " is waiting\n";
    }
    return text;
}

// Records written by hand, so that the reader is not only checked against the packer.

std::string U32(uint32_t value)
{
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Header(uint32_t version = 2, uint32_t baseOffset = 0)
{
    return "BGPK" + U32(version) + U32(baseOffset);
}

std::string Named(char tag, const std::string& name)
{
    return tag + U32(name.size()).substr(0, 2) + name;
}

std::string FileRecord(const std::string& name, uint32_t offset, uint32_t size)
{
    return Named(0x0A, name) + U32(offset) + U32(size) + U32(0) + '\0';
}

class ArchiveTest : public IoTest
{
protected:
    bool MountBytes(const std::string& bytes, const char* prefix = "")
    {
        return archives.Mount("package", scratch.Write("test.dat", bytes), prefix);
    }

    bool MountFiles(const std::map<std::string, std::string>& files, const char* prefix = "")
    {
        Packer::ArchiveWriter writer;
        for (const auto& [path, bytes] : files)
        {
            writer.AddFile(path, bytes, StorageMethod::Raw);
        }
        return MountBytes(writer.Build(), prefix);
    }

    void MountStored(const std::string& stored, size_t unpackedSize, StorageMethod method)
    {
        Packer::ArchiveWriter writer;
        writer.AddStored("entry.txt", stored, unpackedSize, method);
        ASSERT_TRUE(MountBytes(writer.Build()));
    }

    std::optional<std::string> Load(const utf8string& path) { return archives.ReadScript(path); }

    std::vector<utf8string> List(const char* directory, bool recursive, ListKinds what)
    {
        std::vector<utf8string> names;
        archives.ListFiles(directory, names, recursive, what);
        return names;
    }

    /// The five property bytes and the stream, as xz writes them.
    std::string CompressWithXz(const std::string& bytes)
    {
        scratch.Write("plain", bytes);
        return RunCommand(scratch.Path(), "xz --format=lzma -1 -c plain").erase(5, 8);
    }

    LogCapture log;
    TempFolder scratch;
    const std::string text = MakeText();
};

TEST_F(ArchiveTest, ContentIsTheSameFromAFolderAndFromEveryKindOfArchive)
{
    std::string noise(5000, '\0');
    std::ranges::generate(noise, std::minstd_rand());
    const std::map<std::string, std::string> files = {{"a/b/text.lua", text}, {"a/noise", noise}, {"empty", ""}};
    for (const auto& [path, bytes] : files)
    {
        content.Write(path, bytes);
        EXPECT_EQ(Load(path), bytes);
    }
    archives.Unmount("content");

    for (const std::string method : {"raw", "brotli", "lzma", "zlib"})
    {
        RunCommand(scratch.Path(), MORSELLA_PACKER " '" + content.Path() + "' packed.dat " + method);
        ASSERT_TRUE(archives.Mount("package", scratch.Path("packed.dat")));
        EXPECT_EQ(scratch.Read("packed.dat").size() < text.size(), method != "raw");
        for (const auto& [path, bytes] : files)
        {
            EXPECT_EQ(Load(path), bytes) << path << " with " << method;
        }
    }
}

TEST_F(ArchiveTest, ReadsStreamsMadeByOtherPrograms)
{
    scratch.Write("plain", text);
    const std::pair<StorageMethod, const char*> encoders[] = {
        {StorageMethod::Brotli, "brotli -c plain"},
        {StorageMethod::Lzma, "xz --format=raw --lzma1=preset=1 -c plain"},
        // Cutting into the end marker leaves a stream without one.
        {StorageMethod::Lzma, "xz --format=raw --lzma1=preset=1 -c plain | head -c -2"},
        {StorageMethod::Zlib,
         "python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read()))' < plain"},
    };
    for (const auto& [method, command] : encoders)
    {
        MountStored(RunCommand(scratch.Path(), command), text.size(), method);
        EXPECT_EQ(Load("entry.txt"), text) << command;
    }
}

TEST_F(ArchiveTest, AnEntryThatDoesNotUnpackToItsSizeReadsAsStoredAndIsLogged)
{
    for (const StorageMethod method : compressingMethods)
    {
        const std::string stored = Packer::Compress(method, text);
        const std::tuple<std::string, size_t, StorageMethod> cases[] = {
            {stored.substr(0, stored.size() / 2), text.size(), method},
            {stored, text.size() + 1, method},
            {stored, UINT32_MAX, method},
            {stored, text.size(), StorageMethod{3}},
        };
        for (const auto& [bytes, unpackedSize, claimedMethod] : cases)
        {
            log.Clear();
            MountStored(bytes, unpackedSize, claimedMethod);
            EXPECT_EQ(Load("entry.txt"), bytes);
            EXPECT_TRUE(log.Contains("entry.txt"));
        }
    }
}

TEST_F(ArchiveTest, AHugeSizeGetsItsMemoryOnlyWhenItIsTrue)
{
    const auto peakMegabytes = [] {
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    };
    const std::string blank(5'000'000, ' ');
    for (const StorageMethod method : compressingMethods)
    {
        const std::string stored = Packer::Compress(method, blank);
        MountStored(stored, blank.size(), method);
        EXPECT_TRUE(Load("entry.txt") == blank);

        const long before = peakMegabytes();
        MountStored(stored, 500'000'000, method);
        EXPECT_EQ(Load("entry.txt"), stored);
        EXPECT_LT(peakMegabytes() - before, 150);
    }
}

TEST_F(ArchiveTest, ToleratesOddRecords)
{
    const std::string records = FileRecord("a", 0, 3) + "\0 \x09"s + '\x08' + U32(2) + "??" + FileRecord("a", 3, 3) +
                                Named(0x0D, "") + FileRecord("b", 0, 3) + "\x09?";
    ASSERT_TRUE(MountBytes(Header(2, 12 + records.size()) + records + "oldnew"));

    EXPECT_EQ(Load("a"), "new");
    EXPECT_EQ(Load("/b"), "old");
    for (const char* missing : {"A", "b", "/a", "a/b", ""})
    {
        EXPECT_FALSE(archives.ContainsFile(missing)) << missing;
    }
}

TEST_F(ArchiveTest, ADamagedDirectoryIsNotMountedAndTheOldMountStays)
{
    content.Write("kept", "yes");
    std::string tooDeep = Header();
    for (int depth = 0; depth < 100'000; ++depth)
    {
        tooDeep += Named(0x0D, "d");
    }
    std::vector<std::string> cases = {Header(1) + "?", Header(3) + "?", "BGPX" + Header().substr(4) + "?",
                                      tooDeep + "?", Header() + '\x08' + U32(UINT32_MAX) + "?"};
    const std::string whole = Header() + Named(0x0D, "dir") + FileRecord("file", 0, 0) + "\x09?";
    for (size_t length = 0; length < whole.size(); ++length)
    {
        cases.push_back(whole.substr(0, length));
    }

    for (const std::string& bytes : cases)
    {
        log.Clear();
        EXPECT_FALSE(archives.Mount("content", scratch.Write("bad.dat", bytes)));
        EXPECT_TRUE(log.Contains("bad.dat"));
    }
    EXPECT_EQ(Load("kept"), "yes");
}

TEST_F(ArchiveTest, AnEntryBeyondTheEndOfTheArchiveDoesNotOpen)
{
    ASSERT_TRUE(MountBytes(Header() + FileRecord("long", 20, 1000) + FileRecord("wraps", UINT32_MAX, 2) + "?"));

    EXPECT_FALSE(archives.OpenFile("long"));
    EXPECT_FALSE(archives.OpenFile("wraps"));
    EXPECT_TRUE(log.Contains("'long'"));
}

TEST_F(ArchiveTest, ReadingAndSeekingStayInsideTheEntry)
{
    ASSERT_TRUE(MountFiles({{"a", "before"}, {"b", "0123456789"}, {"c", "after"}}));
    const auto file = archives.OpenFile("b");
    char bytes[100] = {};

    EXPECT_EQ(file->Read(bytes, 0, 3), 0);
    EXPECT_EQ(file->Read(bytes, 4, 3), 2) << "elements, while on disk";
    EXPECT_EQ(file->Read(bytes + 8, 1, 90), 2);
    EXPECT_EQ(file->Read(bytes, 1, 1), 0);
    EXPECT_STREQ(bytes, "0123456789");

    EXPECT_EQ(file->Seek(-5), 0u);
    EXPECT_EQ(file->Seek(INT64_MAX, SeekOrigin::End), 10u);
    EXPECT_EQ(file->Seek(-3, SeekOrigin::Current), 7u);

    file->Close();
    EXPECT_EQ(file->Read(bytes, 1, 1), 0);
    file->Open();
    EXPECT_EQ(file->Read(bytes, 1, 1), 1);
    EXPECT_EQ(bytes[0], '7');

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->LoadIntoMemory()), 12), "0123456789\0\0"s);
    EXPECT_EQ(file->GetPosition(), 8u);
    file->Seek(0);
    EXPECT_EQ(file->Read(bytes, 4, 3), 10) << "bytes, once in memory";
}

TEST_F(ArchiveTest, AFileReadsNothingOnceItsMountHasGone)
{
    content.Write("a", "text");
    const auto file = archives.OpenFile("a");
    EXPECT_EQ(file->GetFullPath(), content.Path("a"));

    archives.Unmount("content");
    char byte;
    file->Seek(0);
    EXPECT_EQ(file->Read(&byte, 1, 1), 0);
    EXPECT_EQ(file->LoadIntoMemory(), nullptr);
}

TEST_F(ArchiveTest, AFileIsUnscrambledOnlyOnce)
{
    std::string scrambled = "secret";
    ScrambleBuffer(scrambled.data(), 0, std::ssize(scrambled));
    const auto file = OpenDataFile(scratch.Write("saved", scrambled));

    EXPECT_TRUE(file->Unscramble());
    EXPECT_FALSE(file->Unscramble());
    EXPECT_STREQ(reinterpret_cast<const char*>(file->GetData()), "secret");
}

TEST_F(ArchiveTest, TheNewestMountHidesTheOthers)
{
    content.Write("texts.lua", "return 'general'");
    content.Write("other.lua", "return 'other'");
    ASSERT_TRUE(MountFiles({{"localization/de/texts.lua", "return 'german'"}}, "localization//de"));
    EXPECT_FALSE(archives.Mount("missing", scratch.Path("missing")));
    EXPECT_TRUE(archives.Mount("missing", scratch.Path("missing"), "", true));

    EXPECT_EQ(lua.RunFile("texts.lua").ToString(), "german");
    EXPECT_EQ(lua.RunFile("other.lua").ToString(), "other");

    const std::string first = GetDirectoryPart(scratch.Write("first/texts.lua", "first")).str();
    const std::string second = GetDirectoryPart(scratch.Write("second/texts.lua", "second")).str();
    archives.LoadArchiveList(lua.RunString("return {archives = {'" + first + "', 5, {}, '" + second + "'}}"));
    EXPECT_EQ(Load("texts.lua"), "second");
}

TEST_F(ArchiveTest, ListsDirectories)
{
    ASSERT_TRUE(MountFiles({{"levels/1", ""}, {"levels/2", ""}, {"levels/extra/3", ""}}));
    EXPECT_THAT(List("levels", false, ListKinds::Files), ElementsAre("levels/2", "levels/1"));
    EXPECT_THAT(List("levels/", true, ListKinds::FilesAndDirectories),
                ElementsAre("levels/extra/", "levels/extra/3", "levels/2", "levels/1"));
    EXPECT_THAT(List("nowhere", true, ListKinds::Files), IsEmpty());

    const std::string top = content.Write("rooms/1", "");
    const std::string nested = content.Write("rooms/extra/2", "");
    EXPECT_THAT(List("rooms", true, ListKinds::Files), UnorderedElementsAre(top, nested));
    EXPECT_THAT(List("rooms", false, ListKinds::Directories), ElementsAre(content.Path("rooms/extra/")));
}

TEST_F(ArchiveTest, AFolderIsListedByNameIgnoringCase)
{
    for (const char* name : {"b2", "C", "a", "B1", "d", "A"})
    {
        content.Write(std::string("shifts/") + name, "");
    }

    std::vector<utf8string> names = List("shifts", false, ListKinds::Files);
    std::ranges::transform(names, names.begin(), GetFileNameOnly);
    EXPECT_THAT(names, ElementsAre("A", "a", "B1", "b2", "C", "d"));
}

TEST_F(ArchiveTest, AListedFileIsUnpackedWhenLoaded)
{
    const std::string packed = CompressWithXz(text);
    content.Write("big.lzma", packed);
    lua.GetGlobals()["stored"] = static_cast<int>(packed.size());
    lua.GetGlobals()["unpacked"] = static_cast<int>(text.size());
    archives.ParseArchiveInfo(lua.RunString(R"(return {
        ["big.lzma"] = {isCompressed = true, fileSize = stored, decompressedFileSize = unpacked},
        {filePath = "plain", decompressedFileSize = 9}, {filePath = "plain", isCompressed = true}, 7})"));

    EXPECT_FALSE(archives.IsListedFile("plain"));
    EXPECT_EQ(archives.FindArchiveInfo("plain")->decompressedFileSize, 0u);
    EXPECT_EQ(archives.OpenFile("big.lzma")->GetSize(), text.size());
    EXPECT_EQ(Load("big.lzma"), text);
    EXPECT_TRUE(log.Contains("SZ_OK"));
}

TEST_F(ArchiveTest, AListedFileWithWrongSizesDoesNotLoad)
{
    const std::string packed = CompressWithXz(text);
    const uint32_t stored = packed.size();
    const uint32_t unpacked = text.size();
    const std::pair<uint32_t, uint32_t> cases[] = {
        {4, unpacked}, {stored + 1, unpacked}, {stored / 2, unpacked}, {stored, unpacked + 1}, {stored, UINT32_MAX}};

    for (const auto& [fileSize, decompressedSize] : cases)
    {
        const std::string name = std::to_string(fileSize) + "-" + std::to_string(decompressedSize);
        content.Write(name, packed);
        archives.AddArchiveInfo(name, {true, fileSize, decompressedSize, ""});
        log.Clear();

        EXPECT_EQ(Load(name), std::nullopt) << name;
        EXPECT_TRUE(log.Contains("SZ_ERROR") && log.Contains(name)) << log.Text();
    }
}

} // namespace
} // namespace QV::Testing
