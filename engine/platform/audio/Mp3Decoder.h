#pragma once

#include "engine/platform/audio/PcmSource.h"

#include <cstdint>
#include <span>

struct mpg123_handle_struct;

namespace Audio
{
/// Decodes an MP3 file that lies in memory to signed 16-bit samples. It counts the file's frames when it opens, so
/// that its length and its seeks are exact also for a file whose bit rate varies and that carries no header to say
/// how long it is.
class Mp3Decoder : public PcmSource
{
public:
    /// The bytes must outlive the decoder.
    explicit Mp3Decoder(std::span<const std::byte> file);
    ~Mp3Decoder() override;
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    /// Nothing else may be called unless the file opened: its first frame is whole.
    bool IsOpen() const { return format.channels != 0; }
    /// The length that the file's header states and that decoding must reach, or 0 without a header.
    std::int64_t GetStatedFrames() const { return statedFrames; }

    PcmFormat GetFormat() const override { return format; }
    std::size_t Read(std::span<std::int16_t> samples) override;
    bool Seek(std::uint64_t frame) override;

private:
    /// Sets the format only once all went well.
    bool Open();
    bool KeepsItsFormat();
    std::int64_t ReadFile(void* destination, std::size_t count);
    std::int64_t SeekFile(std::int64_t offset, int origin);

    std::span<const std::byte> file;
    std::int64_t filePosition = 0;
    mpg123_handle_struct* handle = nullptr;
    PcmFormat format;
    std::int64_t statedFrames = 0;
    /// Until the next seek, the file has ended there.
    bool formatChanged = false;
};
} // namespace Audio
