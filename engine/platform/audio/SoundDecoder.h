#pragma once

#include "engine/platform/audio/Mp3Decoder.h"
#include "engine/platform/audio/PcmSource.h"

#include <sndfile.h>

#include <memory>
#include <vector>

namespace Audio
{
/// Decodes a mono or stereo MP3 or Ogg Vorbis file that lies in memory, to its last frame whatever length it states.
class SoundDecoder : public PcmSource
{
public:
    explicit SoundDecoder(std::vector<std::byte> file);
    ~SoundDecoder() override;
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    /// Nothing else may be called unless this is `Error::None`.
    Error GetError() const { return error; }

    /// Decodes the whole file; empty, with the error set, when it is damaged or too long.
    std::vector<std::int16_t> ReadAll();

    PcmFormat GetFormat() const override;
    std::size_t Read(std::span<std::int16_t> samples) override;
    bool Seek(std::uint64_t frame) override;

private:
    Error Open();
    Error OpenVorbis();
    Error OpenMp3();
    /// The length that the file states and that decoding must reach, or 0 when it states none.
    std::int64_t GetStatedFrames() const;
    sf_count_t SeekFile(sf_count_t offset, int origin);
    sf_count_t ReadFile(void* destination, sf_count_t count);

    std::vector<std::byte> file;
    sf_count_t filePosition = 0;
    SF_INFO info{};
    SNDFILE* handle = nullptr;
    std::unique_ptr<Mp3Decoder> mp3;
    Error error = Error::None;
};
} // namespace Audio
