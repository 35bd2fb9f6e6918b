#pragma once

#include "engine/platform/audio/OutputDevice.h"
#include "engine/platform/audio/Stream.h"

#include <map>

namespace Audio
{
/// Owns the channels, samples and streams of one open output, and turns handles into them. Takes no lock.
class Mixer
{
public:
    struct Sample
    {
        PcmBuffer buffer;
        LoopMode mode = LoopMode::Off;
    };

    Mixer(std::unique_ptr<OutputDevice> device, int rate, int channelCount);
    ~Mixer();

    int GetRate() const { return rate; }
    void SetMasterVolume(int volume);

    SampleHandle AddSample(std::span<const std::int16_t> samples, PcmFormat format);
    void RemoveSample(SampleHandle handle);
    StreamHandle AddStream(std::unique_ptr<PcmSource> source, LoopMode mode, int aheadMs);
    bool RemoveStream(StreamHandle handle);

    /// Null for a stale handle.
    Sample* Find(SampleHandle handle);
    Stream* Find(StreamHandle handle);
    Channel* Find(int channelHandle);

    /// The channel's handle, or `noChannel` when none is free.
    int Play(const Sample& sample, bool paused);
    int Play(Stream& stream);

    void FeedStreams();
    void RenderLoopback(std::span<float> stereoSamples);

private:
    Channel* FindFreeChannel();

    std::unique_ptr<OutputDevice> device;
    int rate;
    std::vector<Channel> channels;
    std::map<SampleHandle, Sample> samples;
    std::map<StreamHandle, Stream> streams;
};
} // namespace Audio
