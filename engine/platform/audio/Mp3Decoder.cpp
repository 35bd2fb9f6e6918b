#include "engine/platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace Audio
{
namespace
{
constexpr std::size_t sampleBytes = sizeof(std::int16_t);

/// What follows the title, cover picture and so on that an MP3 file may start with.
std::string_view SkipId3Tag(std::string_view file)
{
    constexpr std::size_t sizeOffset = 6;
    constexpr std::size_t headerSize = 10;
    if (!file.starts_with("ID3") || file.size() < headerSize)
    {
        return file;
    }

    // Seven bits to the byte.
    std::size_t tagSize = 0;
    for (const char byte : file.substr(sizeOffset, headerSize - sizeOffset))
    {
        tagSize = tagSize << 7 | (byte & 0x7F);
    }
    return file.substr(std::min(headerSize + tagSize, file.size()));
}

/// Whether the first frame is a header that states the length; without one, the length is only an estimate.
bool StatesItsLength(std::span<const std::byte> file)
{
    constexpr std::size_t tagSearchBytes = 64;
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const std::string_view start = SkipId3Tag(text).substr(0, tagSearchBytes);
    return start.find("Xing") != start.npos || start.find("Info") != start.npos;
}

Mp3Decoder& Self(void* userData)
{
    return *static_cast<Mp3Decoder*>(userData);
}

/// Every rate that the library decodes, as 16-bit mono or stereo and nothing else.
void AcceptOnlyInt16(mpg123_handle* handle)
{
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    mpg123_format_none(handle);
    for (const long rate : std::span(rates, rateCount))
    {
        mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
}
} // namespace

Mp3Decoder::Mp3Decoder(std::span<const std::byte> file) : file(file)
{
    Open();
}

Mp3Decoder::~Mp3Decoder()
{
    mpg123_delete(handle);
}

bool Mp3Decoder::Open()
{
    // Only versions before 1.27 need it, once, and it is harmless to repeat.
    static const int initialized = mpg123_init();
    handle = mpg123_new(nullptr, nullptr);
    if (initialized != MPG123_OK || !handle)
    {
        return false;
    }

    // Damaged frames are skipped without a word on standard error. Gapless decoding drops the encoder's padding, where
    // a header says how much there is.
    mpg123_param(handle, MPG123_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    AcceptOnlyInt16(handle);
    const auto read = [](void* self, void* to, std::size_t count) -> mpg123_ssize_t {
        return Self(self).ReadFile(to, count);
    };
    const auto seek = [](void* self, off_t offset, int origin) -> off_t { return Self(self).SeekFile(offset, origin); };
    mpg123_replace_reader_handle(handle, read, seek, nullptr);

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open_handle(handle, this) != MPG123_OK ||
        mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK)
    {
        return false;
    }
    if (StatesItsLength(file))
    {
        statedFrames = std::max<off_t>(mpg123_length(handle), 0);
    }
    // Counts the frames, and notes where each lies for the seeks.
    if (mpg123_scan(handle) != MPG123_OK)
    {
        return false;
    }
    format = {channels, static_cast<int>(rate)};
    return true;
}

std::size_t Mp3Decoder::Read(std::span<std::int16_t> samples)
{
    const std::size_t wanted = formatChanged ? 0 : samples.size() / format.channels * format.channels * sampleBytes;
    auto* to = reinterpret_cast<unsigned char*>(samples.data());
    std::size_t filled = 0;
    while (filled < wanted)
    {
        std::size_t done = 0;
        const int result = mpg123_read(handle, to + filled, wanted - filled, &done);
        filled += done;
        if (result == MPG123_NEW_FORMAT)
        {
            // A change of rate or of channels in the middle of a file ends it: a channel plays one format.
            formatChanged = !KeepsItsFormat();
            if (formatChanged)
            {
                break;
            }
        }
        else if (result != MPG123_OK || done == 0)
        {
            break;
        }
    }
    return filled / sampleBytes;
}

bool Mp3Decoder::KeepsItsFormat()
{
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    mpg123_getformat(handle, &rate, &channels, &encoding);
    return rate == format.rate && channels == format.channels;
}

bool Mp3Decoder::Seek(std::uint64_t frame)
{
    formatChanged = false;
    return mpg123_seek(handle, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

std::int64_t Mp3Decoder::ReadFile(void* destination, std::size_t count)
{
    count = std::min<std::size_t>(count, file.size() - filePosition);
    std::memcpy(destination, file.data() + filePosition, count);
    filePosition += count;
    return count;
}

std::int64_t Mp3Decoder::SeekFile(std::int64_t offset, int origin)
{
    const std::int64_t size = std::ssize(file);
    const std::int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? filePosition : size;
    if (base + offset < 0 || base + offset > size)
    {
        return -1;
    }
    filePosition = base + offset;
    return filePosition;
}
} // namespace Audio
