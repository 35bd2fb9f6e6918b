#include "tests/engine/platform/support/Damage.h"

#include "tests/engine/platform/support/TestSetting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

namespace QV::Testing
{
namespace
{

constexpr unsigned defaultCount = 200;
/// Nothing handles the alarm, so it ends a process that hangs.
constexpr unsigned hangSeconds = 120;

constexpr std::uint32_t edgeWords[] = {0,          1,          0x7F,       0x80,       0xFF,       0x7FFF,
                                       0xFFFF,     0x10000,    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7F7FFFFF,
                                       0xFF7FFFFF, 0x7F800000, 0x7FC00000, 0xBF800000};
constexpr const char* edgeValues[] = {
    "nil", "true", "false", "0",  "-1",        "0.5",  "99", "2147483647", "-2147483648", "1e300",
    "1/0", "-1/0", "0/0",   "''", "'\\255%s'", "'12'", "{}", "{{{}}}",     "{0, x = -1}", "function() end"};

std::string ToBytes(std::uint32_t word, bool bigEndian)
{
    word = bigEndian ? __builtin_bswap32(word) : word;
    return {reinterpret_cast<const char*>(&word), sizeof word};
}

template <class Step>
constexpr std::array<std::uint32_t, 256> MakeChecksumTable(Step step, int shift)
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte)
    {
        table[byte] = byte << shift;
        for (int bit = 0; bit < 8; ++bit)
            table[byte] = step(table[byte]);
    }
    return table;
}

std::uint32_t GetPngChecksum(std::string_view bytes)
{
    static constexpr auto table =
        MakeChecksumTable([](std::uint32_t sum) { return sum >> 1 ^ (sum & 1) * 0xEDB88320; }, 0);
    std::uint32_t sum = UINT32_MAX;
    for (const std::uint8_t byte : bytes)
        sum = sum >> 8 ^ table[(sum & 0xFF) ^ byte];
    return ~sum;
}

std::uint32_t GetOggChecksum(std::string_view bytes)
{
    static constexpr auto table =
        MakeChecksumTable([](std::uint32_t sum) { return sum << 1 ^ (sum >> 31) * 0x04C11DB7; }, 24);
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : bytes)
        sum = sum << 8 ^ table[sum >> 24 ^ byte];
    return sum;
}

void MendPngChecksums(std::string& file)
{
    constexpr std::string_view signature = "\x89PNG\r\n\x1A\n";
    // The length, the type and the checksum.
    constexpr std::size_t frameSize = 12;

    for (std::size_t at = 0; (at = file.find(signature, at)) != file.npos;)
    {
        for (at += signature.size(); at + frameSize <= file.size();)
        {
            std::size_t length = 0;
            for (const std::uint8_t byte : file.substr(at, 4))
                length = length << 8 | byte;
            if (at + frameSize + length > file.size())
                break;
            file.replace(at + 8 + length, 4, ToBytes(GetPngChecksum(file.substr(at + 4, 4 + length)), true));
            at += frameSize + length;
        }
    }
}

void MendOggChecksums(std::string& file)
{
    constexpr std::size_t checksumOffset = 22;
    constexpr std::size_t headerSize = 27;

    for (std::size_t at = 0; (at = file.find("OggS", at)) != file.npos && at + headerSize <= file.size(); ++at)
    {
        const std::uint8_t segmentCount = file[at + headerSize - 1];
        std::size_t size = headerSize + segmentCount;
        for (const std::uint8_t segmentSize : file.substr(at + headerSize, segmentCount))
            size += segmentSize;
        file.replace(at + checksumOffset, 4, 4, '\0');
        file.replace(at + checksumOffset, 4, ToBytes(GetOggChecksum(file.substr(at, size)), false));
    }
}

class Mutator
{
public:
    explicit Mutator(unsigned seed) : random(seed) {}

    std::string Damage(const std::vector<std::string>& samples, FileKind kind)
    {
        file = Pick(samples);
        for (std::size_t edits = 1 + Below(1 + Below(6)); edits > 0 && !file.empty(); --edits)
        {
            if (kind == FileKind::LuaData && Below(4) > 0)
                SwapValue();
            else
                EditBytes();
        }
        if (kind == FileKind::Binary && Below(8) > 0)
        {
            MendPngChecksums(file);
            MendOggChecksums(file);
        }
        return file;
    }

private:
    enum Edit
    {
        FlipBit,
        SetByte,
        StepByte,
        SetWord,
        SetHalfWord,
        Overwrite,
        Erase,
        Repeat,
        CutOff,
        EditCount
    };

    std::size_t Below(std::size_t limit) { return random() % limit; }

    template <class List>
    auto Pick(const List& list) -> decltype(list[0])
    {
        return list[Below(std::size(list))];
    }

    void EditBytes()
    {
        // Headers are small and decide the most.
        constexpr std::size_t headerSize = 200;
        const std::size_t at = Below(Below(3) == 0 ? std::min(headerSize, file.size()) : file.size());
        const std::size_t from = Below(file.size());
        const std::string piece = file.substr(from, 1 + Below(32));
        const bool bigEndian = Below(2);
        const std::string word = ToBytes(Pick(edgeWords), bigEndian);

        // Most formats notice a change of length at once, so those edits are the rarer ones.
        switch (Below(Below(2) ? EditCount : Erase))
        {
        case FlipBit:
            file[at] ^= 1 << Below(8);
            break;
        case SetByte:
            file[at] = random();
            break;
        case StepByte:
            file[at] += Below(2) ? 1 : -1;
            break;
        case SetWord:
            file.replace(at, 4, word);
            break;
        case SetHalfWord:
            file.replace(at, 2, word, bigEndian ? 2 : 0, 2);
            break;
        case Overwrite:
            file.replace(at, piece.size(), piece);
            break;
        case Erase:
            file.erase(at, piece.size());
            break;
        case Repeat:
            file.insert(at, piece);
            break;
        case CutOff:
            file.resize(at);
            break;
        }
    }

    void SwapValue()
    {
        const std::size_t assignment = file.find("= ", Below(file.size()));
        if (assignment == file.npos)
            return;

        const std::size_t start = assignment + 2;
        std::size_t end = start;
        for (int depth = 0; end < file.size() && (depth > 0 || !std::strchr(",}\n", file[end])); ++end)
            depth += (file[end] == '{') - (file[end] == '}');
        file.replace(start, end - start, Pick(edgeValues));
    }

    std::mt19937 random;
    std::string file;
};

std::filesystem::path MakeSeedNotePath()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = MORSELLA_BINARY_DIR "/damaged";
    std::filesystem::create_directories(folder);
    return folder / (std::string(test.test_suite_name()) + "." + test.name() + "." + std::to_string(getpid()));
}

} // namespace

void ReadDamagedCopies(const std::vector<std::string>& samples, FileKind kind, const FileReader& read)
{
    for (const std::string& sample : samples)
        ASSERT_TRUE(read(sample)) << "sample " << &sample - samples.data() << " is refused before any damage";

    const unsigned count = GetSetting("MORSELLA_DAMAGE_COUNT", defaultCount);
    const unsigned firstSeed = GetSetting("MORSELLA_DAMAGE_SEED", 1);
    const std::filesystem::path notePath = MakeSeedNotePath();
    std::ofstream note(notePath);

    unsigned done = 0;
    unsigned accepted = 0;
    for (; done < count && !testing::Test::HasFailure(); ++done)
    {
        const std::string setting = "MORSELLA_DAMAGE_SEED=" + std::to_string(firstSeed + done);
        SCOPED_TRACE(setting);
        note.seekp(0) << setting << std::endl;
        alarm(hangSeconds);
        EXPECT_NO_THROW(accepted += read(Mutator(firstSeed + done).Damage(samples, kind)));
    }
    alarm(0);
    std::filesystem::remove(notePath);

    std::cout << done << " damaged files: " << accepted << " gave a result, " << done - accepted << " an error\n";
    if (done >= defaultCount)
    {
        EXPECT_GT(accepted, 0u) << "the damage never gets past the first check";
        EXPECT_LT(accepted, done) << "the damage is never noticed";
    }
}

} // namespace QV::Testing
