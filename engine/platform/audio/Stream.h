#pragma once

#include "engine/platform/audio/Channel.h"
#include "engine/platform/audio/PcmSource.h"

#include <memory>
#include <vector>

namespace Audio
{
/// Keeps a channel's queue filled with short blocks from a source. The channel must outlive the stream.
class Stream
{
public:
    /// `aheadMs` is how far the source is read ahead of what is heard.
    Stream(std::unique_ptr<PcmSource> source, LoopMode mode, int aheadMs);
    ~Stream();

    /// Sound starts at the next `Feed`, which gives the caller the time to set the volume.
    void Play(Channel& channel, int handle);
    void Stop();
    void Feed();

    /// `noChannel` when stopped.
    int GetChannelHandle() const;
    std::uint64_t GetPosition();
    bool SetPosition(std::uint64_t frame);

private:
    struct Block
    {
        PcmBuffer buffer;
        std::uint64_t firstFrame = 0;
    };

    bool IsPlaying() const;
    void RetirePlayedBlocks();
    bool QueueNextBlock();
    bool Seek(std::uint64_t frame);

    std::unique_ptr<PcmSource> source;
    LoopMode mode;
    std::vector<std::int16_t> scratch;
    /// A ring, in the order of the channel's queue.
    std::vector<Block> blocks;
    std::size_t oldestBlock = 0;
    std::size_t queuedBlocks = 0;
    std::uint64_t nextFrame = 0;
    Channel* channel = nullptr;
    int channelHandle = noChannel;
};
} // namespace Audio
