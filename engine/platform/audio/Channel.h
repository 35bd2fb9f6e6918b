#pragma once

#include "engine/platform/audio/PcmBuffer.h"

namespace Audio
{
/// One voice of the mix. It plays either a whole sample or the queue of buffers that a stream keeps filled.
class Channel
{
public:
    Channel();
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// Both leave the channel at full volume and centred; a sample waits for `SetPaused(false)`.
    void BeginSample(int handle, const PcmBuffer& sample, LoopMode mode);
    void BeginStream(int handle, PcmFormat format);
    void Stop();

    /// The handle of the sound that is playing or paused here; `noChannel` once it is over.
    int GetHandle() const;
    /// Asks the device only when the handle is this channel's.
    bool HasHandle(int wanted) const { return handle == wanted && GetHandle() == wanted; }
    bool Holds(const PcmBuffer& buffer) const { return sample == &buffer; }

    void SetPaused(bool paused);
    void SetVolume(int volume, bool absolute);
    void SetMasterVolume(int volume);
    void SetPan(int pan);
    void SetFrequency(int hertz);

    void Queue(const PcmBuffer& buffer);
    /// Takes the oldest buffer off the queue if it has been played.
    bool UnqueuePlayed();
    void ClearQueue();
    /// Starts a queue that is new or has run dry, unless the channel is paused.
    void PlayQueue();
    /// Frames played since the start of the oldest queued buffer.
    int GetQueueOffset() const;

private:
    void Begin(int handle, PcmFormat format);
    void ApplyGain();
    ALint Query(ALenum property) const;

    ALuint source = 0;
    int handle = noChannel;
    const PcmBuffer* sample = nullptr;
    PcmFormat format;
    int volume = maxVolume;
    int masterVolume = maxVolume;
    bool followsMaster = false;
    bool paused = false;
};
} // namespace Audio
