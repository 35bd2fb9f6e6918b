#pragma once

#include "engine/platform/audio/AudioTypes.h"

#include <AL/alc.h>

#include <memory>
#include <span>

namespace Audio
{
/// An open OpenAL device with its context, which is current for as long as the object lives.
class OutputDevice
{
public:
    /// Null when the output cannot be opened. Prints nothing.
    static std::unique_ptr<OutputDevice> Open(Output output, int mixRate);

    ~OutputDevice();
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;

    bool IsLoopback() const { return loopback; }
    /// For the loopback output only.
    void Render(std::span<float> stereoSamples);

private:
    OutputDevice(ALCdevice* device, ALCcontext* context, bool loopback);

    ALCdevice* device;
    ALCcontext* context;
    bool loopback;
};
} // namespace Audio
