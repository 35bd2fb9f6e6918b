#include "engine/platform/audio/Mixer.h"

#include <algorithm>
#include <climits>

namespace Audio
{
namespace
{
/// Counts across mixers, so that a handle of a closed one finds nothing in the next.
int NextHandle()
{
    static int last = 0;
    last = last % INT_MAX + 1;
    return last;
}

template <class Map>
typename Map::mapped_type* FindIn(Map& map, typename Map::key_type key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
} // namespace

Mixer::Mixer(std::unique_ptr<OutputDevice> device, int rate, int channelCount)
    : device(std::move(device)), rate(rate), channels(channelCount)
{
}

Mixer::~Mixer()
{
    std::ranges::for_each(channels, &Channel::Stop);
}

void Mixer::SetMasterVolume(int volume)
{
    for (Channel& channel : channels)
    {
        channel.SetMasterVolume(volume);
    }
}

SampleHandle Mixer::AddSample(std::span<const std::int16_t> pcm, PcmFormat format)
{
    const auto handle = static_cast<SampleHandle>(NextHandle());
    samples[handle].buffer.Fill(pcm, format);
    return handle;
}

void Mixer::RemoveSample(SampleHandle handle)
{
    const Sample* sample = Find(handle);
    if (!sample)
    {
        return;
    }
    for (Channel& channel : channels)
    {
        if (channel.Holds(sample->buffer))
        {
            channel.Stop();
        }
    }
    samples.erase(handle);
}

StreamHandle Mixer::AddStream(std::unique_ptr<PcmSource> source, LoopMode mode, int aheadMs)
{
    const auto handle = static_cast<StreamHandle>(NextHandle());
    streams.try_emplace(handle, std::move(source), mode, aheadMs);
    return handle;
}

bool Mixer::RemoveStream(StreamHandle handle)
{
    return streams.erase(handle) > 0;
}

Mixer::Sample* Mixer::Find(SampleHandle handle)
{
    return FindIn(samples, handle);
}

Stream* Mixer::Find(StreamHandle handle)
{
    return FindIn(streams, handle);
}

Channel* Mixer::Find(int channelHandle)
{
    const auto found =
        std::ranges::find_if(channels, [=](const Channel& channel) { return channel.HasHandle(channelHandle); });
    return channelHandle == noChannel || found == channels.end() ? nullptr : &*found;
}

Channel* Mixer::FindFreeChannel()
{
    const auto found = std::ranges::find(channels, noChannel, &Channel::GetHandle);
    return found == channels.end() ? nullptr : &*found;
}

int Mixer::Play(const Sample& sample, bool paused)
{
    Channel* channel = FindFreeChannel();
    if (!channel)
    {
        return noChannel;
    }
    const int handle = NextHandle();
    channel->BeginSample(handle, sample.buffer, sample.mode);
    channel->SetPaused(paused);
    return handle;
}

int Mixer::Play(Stream& stream)
{
    Channel* channel = FindFreeChannel();
    if (channel && stream.GetChannelHandle() == noChannel)
    {
        stream.Play(*channel, NextHandle());
    }
    return stream.GetChannelHandle();
}

void Mixer::FeedStreams()
{
    for (auto& [handle, stream] : streams)
    {
        stream.Feed();
    }
}

void Mixer::RenderLoopback(std::span<float> stereoSamples)
{
    constexpr std::size_t samplesPerFeed = 512;
    while (device->IsLoopback() && !stereoSamples.empty())
    {
        const std::size_t count = std::min(stereoSamples.size(), samplesPerFeed);
        FeedStreams();
        device->Render(stereoSamples.first(count));
        stereoSamples = stereoSamples.subspan(count);
    }
}
} // namespace Audio
