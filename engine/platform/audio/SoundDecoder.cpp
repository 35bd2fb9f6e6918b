#include "engine/platform/audio/SoundDecoder.h"

#include "engine/platform/audio/VorbisHeaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace Audio
{
namespace
{
constexpr std::size_t blockSamples = 4096;
/// About 25 minutes of stereo sound; anything longer belongs in a stream.
constexpr std::size_t maxSamples = std::size_t{1} << 27;

std::string_view AsText(const std::vector<std::byte>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool IsOgg(std::string_view file)
{
    return file.starts_with("OggS");
}

bool IsMp3(std::string_view file)
{
    const bool startsWithFrameSync = file.size() >= 2 && file[0] == '\xFF' && (file[1] & 0xE0) == 0xE0;
    return startsWithFrameSync || file.starts_with("ID3");
}

/// Whether an unbroken run of whole pages leads to one that is marked as the last of its stream.
bool IsCompleteOgg(std::string_view file)
{
    constexpr std::size_t flagsOffset = 5;
    constexpr std::size_t headerSize = 27;
    constexpr int lastPageFlag = 4;

    while (IsOgg(file) && file.size() >= headerSize)
    {
        const std::size_t segmentCount = static_cast<unsigned char>(file[headerSize - 1]);
        std::size_t pageSize = headerSize + segmentCount;
        for (const unsigned char segmentSize : file.substr(headerSize, segmentCount))
        {
            pageSize += segmentSize;
        }
        if (pageSize > file.size())
        {
            return false;
        }
        if (file[flagsOffset] & lastPageFlag)
        {
            return true;
        }
        file.remove_prefix(pageSize);
    }
    return false;
}

std::int16_t ToInt16(float sample)
{
    // Lossy codecs overshoot full scale. fmin and fmax also dispose of NaN.
    return static_cast<std::int16_t>(std::fmax(std::fmin(sample, 1.0f), -1.0f) * INT16_MAX);
}

bool IsPlayable(PcmFormat format)
{
    return format.channels <= 2 && format.rate >= minFrequency && format.rate <= maxFrequency;
}

SoundDecoder& Self(void* userData)
{
    return *static_cast<SoundDecoder*>(userData);
}
} // namespace

SoundDecoder::SoundDecoder(std::vector<std::byte> file) : file(std::move(file))
{
    error = Open();
}

SoundDecoder::~SoundDecoder()
{
    if (handle)
    {
        sf_close(handle);
    }
}

Error SoundDecoder::Open()
{
    const std::string_view content = AsText(file);
    if (IsOgg(content))
    {
        return IsCompleteOgg(content) && HasValidVorbisHeaders(content) ? OpenVorbis() : Error::DamagedFile;
    }
    return IsMp3(content) ? OpenMp3() : Error::UnknownFormat;
}

Error SoundDecoder::OpenVorbis()
{
    SF_VIRTUAL_IO io{
        .get_filelen = [](void* self) { return static_cast<sf_count_t>(Self(self).file.size()); },
        .seek = [](sf_count_t offset, int origin, void* self) { return Self(self).SeekFile(offset, origin); },
        .read = [](void* to, sf_count_t count, void* self) { return Self(self).ReadFile(to, count); },
        .write = nullptr,
        .tell = [](void* self) { return Self(self).filePosition; }};
    handle = sf_open_virtual(&io, SFM_READ, &info, this);
    if (!handle)
    {
        return Error::DamagedFile;
    }
    return IsPlayable(GetFormat()) ? Error::None : Error::UnknownFormat;
}

Error SoundDecoder::OpenMp3()
{
    // The other library stops an MP3 at the length that it estimates from the first frame, when no header states it.
    mp3 = std::make_unique<Mp3Decoder>(file);
    if (!mp3->IsOpen())
    {
        return Error::DamagedFile;
    }
    return IsPlayable(GetFormat()) ? Error::None : Error::UnknownFormat;
}

PcmFormat SoundDecoder::GetFormat() const
{
    return mp3 ? mp3->GetFormat() : PcmFormat{info.channels, info.samplerate};
}

std::vector<std::int16_t> SoundDecoder::ReadAll()
{
    // The length that the file claims is never used to allocate.
    std::vector<std::int16_t> samples;
    std::array<std::int16_t, blockSamples> block;
    while (const std::size_t count = Read(block))
    {
        samples.insert(samples.end(), block.begin(), block.begin() + count);
        if (samples.size() > maxSamples)
        {
            error = Error::OutOfMemory;
            return {};
        }
    }

    const std::int64_t frames = std::ssize(samples) / GetFormat().channels;
    if (frames == 0 || frames < GetStatedFrames())
    {
        error = Error::DamagedFile;
        return {};
    }
    return samples;
}

std::int64_t SoundDecoder::GetStatedFrames() const
{
    return mp3 ? mp3->GetStatedFrames() : info.frames;
}

std::size_t SoundDecoder::Read(std::span<std::int16_t> samples)
{
    if (mp3)
    {
        return mp3->Read(samples);
    }

    std::array<float, blockSamples> block;
    const sf_count_t wantedFrames = std::min(samples.size(), block.size()) / info.channels;
    const sf_count_t frames = std::max<sf_count_t>(sf_readf_float(handle, block.data(), wantedFrames), 0);
    const std::size_t count = frames * info.channels;
    std::transform(block.begin(), block.begin() + count, samples.begin(), ToInt16);
    return count;
}

bool SoundDecoder::Seek(std::uint64_t frame)
{
    return mp3 ? mp3->Seek(frame) : sf_seek(handle, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
}

sf_count_t SoundDecoder::SeekFile(sf_count_t offset, int origin)
{
    const sf_count_t size = std::ssize(file);
    const sf_count_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? filePosition : size;
    filePosition = base + std::clamp(offset, -base, size - base);
    return filePosition;
}

sf_count_t SoundDecoder::ReadFile(void* destination, sf_count_t count)
{
    count = std::clamp<sf_count_t>(count, 0, std::ssize(file) - filePosition);
    std::memcpy(destination, file.data() + filePosition, count);
    filePosition += count;
    return count;
}
} // namespace Audio
