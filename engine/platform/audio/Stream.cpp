#include "engine/platform/audio/Stream.h"

namespace Audio
{
namespace
{
constexpr int blockMs = 20;

std::size_t GetBlockSamples(PcmFormat format)
{
    return format.rate * blockMs / 1000 * format.channels;
}
} // namespace

Stream::Stream(std::unique_ptr<PcmSource> pcm, LoopMode mode, int aheadMs)
    : source(std::move(pcm)), mode(mode), scratch(GetBlockSamples(source->GetFormat())), blocks(aheadMs / blockMs)
{
}

Stream::~Stream()
{
    if (IsPlaying())
    {
        channel->Stop();
    }
}

bool Stream::IsPlaying() const
{
    // The channel can be stopped through its handle and given to another sound.
    return channel && channel->GetHandle() == channelHandle;
}

int Stream::GetChannelHandle() const
{
    return IsPlaying() ? channelHandle : noChannel;
}

void Stream::Play(Channel& freeChannel, int handle)
{
    channel = &freeChannel;
    channelHandle = handle;
    queuedBlocks = 0;
    channel->BeginStream(handle, source->GetFormat());
}

void Stream::Stop()
{
    if (IsPlaying())
    {
        channel->Stop();
    }
    Seek(0);
}

void Stream::Feed()
{
    if (!IsPlaying())
    {
        return;
    }

    RetirePlayedBlocks();
    while (queuedBlocks < blocks.size() && QueueNextBlock())
    {
        ++queuedBlocks;
    }

    if (queuedBlocks == 0)
    {
        Stop();
        return;
    }
    channel->PlayQueue();
}

void Stream::RetirePlayedBlocks()
{
    while (queuedBlocks > 0 && channel->UnqueuePlayed())
    {
        oldestBlock = (oldestBlock + 1) % blocks.size();
        --queuedBlocks;
    }
}

bool Stream::QueueNextBlock()
{
    std::size_t count = source->Read(scratch);
    if (count == 0 && mode == LoopMode::Normal && Seek(0))
    {
        count = source->Read(scratch);
    }
    if (count == 0)
    {
        return false;
    }

    Block& block = blocks[(oldestBlock + queuedBlocks) % blocks.size()];
    block.buffer.Fill(std::span(scratch).first(count), source->GetFormat());
    block.firstFrame = nextFrame;
    nextFrame += block.buffer.GetFrameCount();
    channel->Queue(block.buffer);
    return true;
}

std::uint64_t Stream::GetPosition()
{
    if (!IsPlaying())
    {
        return nextFrame;
    }
    RetirePlayedBlocks();
    return queuedBlocks == 0 ? nextFrame : blocks[oldestBlock].firstFrame + channel->GetQueueOffset();
}

bool Stream::SetPosition(std::uint64_t frame)
{
    if (!Seek(frame))
    {
        return false;
    }
    if (IsPlaying())
    {
        channel->ClearQueue();
        queuedBlocks = 0;
    }
    return true;
}

bool Stream::Seek(std::uint64_t frame)
{
    if (!source->Seek(frame))
    {
        return false;
    }
    nextFrame = frame;
    return true;
}
} // namespace Audio
