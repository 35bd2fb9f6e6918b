#include "engine/platform/audio/OutputDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace Audio
{
namespace
{
/// Sound drivers complain on the terminal about every device that they fail to find.
class QuietErrorOutput
{
public:
    QuietErrorOutput() : original(dup(STDERR_FILENO))
    {
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (sink < 0)
        {
            return;
        }
        if (original >= 0)
        {
            dup2(sink, STDERR_FILENO);
        }
        close(sink);
    }

    ~QuietErrorOutput()
    {
        if (original >= 0)
        {
            dup2(original, STDERR_FILENO);
            close(original);
        }
    }

private:
    int original;
};

std::vector<ALCint> GetContextAttributes(bool loopback, int mixRate)
{
    // Headphone filtering would colour the music and blur the panning.
    std::vector<ALCint> attributes = {ALC_FREQUENCY, mixRate, ALC_HRTF_SOFT, ALC_FALSE};
    if (loopback)
    {
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT});
        attributes.insert(attributes.end(), {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    return attributes;
}
} // namespace

std::unique_ptr<OutputDevice> OutputDevice::Open(Output output, int mixRate)
{
    if (output == Output::None)
    {
        return nullptr;
    }

    const QuietErrorOutput quiet;
    const bool loopback = output == Output::Loopback;
    ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device)
    {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, GetContextAttributes(loopback, mixRate).data());
    if (!context)
    {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OutputDevice>(new OutputDevice(device, context, loopback));
}

OutputDevice::OutputDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : device(device), context(context), loopback(loopback)
{
    alcMakeContextCurrent(context);
}

OutputDevice::~OutputDevice()
{
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void OutputDevice::Render(std::span<float> stereoSamples)
{
    alcRenderSamplesSOFT(device, stereoSamples.data(), static_cast<ALCsizei>(stereoSamples.size() / 2));
}
} // namespace Audio
