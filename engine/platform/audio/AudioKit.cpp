#include "engine/platform/audio/AudioKit.h"

#include "engine/platform/audio/CallbackSource.h"
#include "engine/platform/audio/Mixer.h"
#include "engine/platform/audio/SoundDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Audio;

namespace
{
constexpr std::chrono::milliseconds feedInterval{10};
constexpr int fileStreamAheadMs = 400;
/// Short, because whoever feeds a user stream may keep time by its pulls.
constexpr int userStreamAheadMs = 100;

struct Kit
{
    std::mutex mutex;
    Output output = Output::Device;
    FileCallbacks fileCallbacks;
    std::unique_ptr<Mixer> mixer;
    std::jthread feeder;
};

Kit kit;
thread_local Error lastError = Error::None;

template <class Result>
Result Fail(Error error, Result neutral)
{
    lastError = error;
    return neutral;
}

/// Runs the action under the kit's lock, or gives the neutral result when the kit is closed.
template <class Result, class Action>
Result WithMixer(Result neutral, Action action)
{
    const std::scoped_lock lock(kit.mutex);
    return kit.mixer ? action(*kit.mixer) : Fail(Error::NotInitialized, neutral);
}

/// As `WithMixer`, for the sample, stream or channel behind a handle.
template <class Handle, class Result, class Action>
Result With(Handle handle, Result neutral, Action action)
{
    return WithMixer(neutral, [&](Mixer& mixer) -> Result {
        auto* object = mixer.Find(handle);
        return object ? action(*object) : Fail(Error::InvalidParameter, neutral);
    });
}

/// Applies a change that cannot fail; false when the handle is stale.
template <class Handle, class Method, class... Arguments>
bool Change(Handle handle, Method method, Arguments... arguments)
{
    return With(handle, false, [&](auto& object) {
        std::invoke(method, object, arguments...);
        return true;
    });
}

int CheckChannel(int channel)
{
    return channel == noChannel ? Fail(Error::NoFreeChannel, channel) : channel;
}

void FeedUntilStopped(std::stop_token stop)
{
    std::condition_variable_any wakeUp;
    std::unique_lock lock(kit.mutex);
    while (!stop.stop_requested())
    {
        kit.mixer->FeedStreams();
        wakeUp.wait_for(lock, stop, feedInterval, [] { return false; });
    }
}

std::vector<std::byte> ReadAndClose(const FileCallbacks& callbacks, void* file)
{
    callbacks.seek(file, 0, SEEK_END);
    const int size = std::max(callbacks.tell(file), 0);
    callbacks.seek(file, 0, SEEK_SET);

    std::vector<std::byte> bytes(size);
    bytes.resize(std::clamp(callbacks.read(file, bytes.data(), size), 0, size));
    callbacks.close(file);
    return bytes;
}
} // namespace

void Audio::SelectOutput(Output output)
{
    const std::scoped_lock lock(kit.mutex);
    kit.output = output;
}

void Audio::RenderLoopback(std::span<float> stereoSamples)
{
    std::ranges::fill(stereoSamples, 0.0f);
    const std::scoped_lock lock(kit.mutex);
    if (kit.mixer)
    {
        kit.mixer->RenderLoopback(stereoSamples);
    }
}

void FSOUND_File_SetCallbacks(const FileCallbacks& callbacks)
{
    const std::scoped_lock lock(kit.mutex);
    kit.fileCallbacks = callbacks;
}

bool FSOUND_Init(int mixRate, int channelCount)
{
    const std::scoped_lock lock(kit.mutex);
    if (kit.mixer)
    {
        return Fail(Error::AlreadyInitialized, false);
    }
    auto device = OutputDevice::Open(kit.output, mixRate);
    if (!device)
    {
        return Fail(Error::OutputDevice, false);
    }

    kit.mixer = std::make_unique<Mixer>(std::move(device), mixRate, channelCount);
    if (kit.output == Output::Device)
    {
        kit.feeder = std::jthread(FeedUntilStopped);
    }
    return true;
}

void FSOUND_Close()
{
    // Joins the feeder, which needs the lock to finish.
    kit.feeder = {};

    const std::scoped_lock lock(kit.mutex);
    kit.mixer.reset();
}

int FSOUND_GetError()
{
    return static_cast<int>(lastError);
}

int FSOUND_GetOutputRate()
{
    return WithMixer(0, std::mem_fn(&Mixer::GetRate));
}

void FSOUND_SetSFXMasterVolume(int volume)
{
    const std::scoped_lock lock(kit.mutex);
    if (kit.mixer)
    {
        kit.mixer->SetMasterVolume(volume);
    }
}

SampleHandle FSOUND_Sample_Load(std::span<const std::byte> file)
{
    // Decoding takes long, so it stays outside the lock that the streams are fed under.
    SoundDecoder decoder({file.begin(), file.end()});
    const auto samples = decoder.GetError() == Error::None ? decoder.ReadAll() : std::vector<std::int16_t>();
    if (samples.empty())
    {
        return Fail(decoder.GetError(), SampleHandle::None);
    }
    return WithMixer(SampleHandle::None, [&](Mixer& mixer) { return mixer.AddSample(samples, decoder.GetFormat()); });
}

void FSOUND_Sample_Free(SampleHandle sample)
{
    const std::scoped_lock lock(kit.mutex);
    if (kit.mixer)
    {
        kit.mixer->RemoveSample(sample);
    }
}

void FSOUND_Sample_SetMode(SampleHandle sample, LoopMode mode)
{
    Change(sample, [mode](Mixer::Sample& found) { found.mode = mode; });
}

PcmFormat FSOUND_Sample_GetDefaults(SampleHandle sample)
{
    return With(sample, PcmFormat{}, [](const Mixer::Sample& found) { return found.buffer.GetFormat(); });
}

unsigned FSOUND_Sample_GetLength(SampleHandle sample)
{
    return With(sample, 0u, [](const Mixer::Sample& found) { return found.buffer.GetFrameCount(); });
}

int FSOUND_PlaySound(SampleHandle sample)
{
    return FSOUND_PlaySoundEx(sample, false);
}

int FSOUND_PlaySoundEx(SampleHandle sample, bool paused)
{
    return With(sample, noChannel, [=](Mixer::Sample& found) { return CheckChannel(kit.mixer->Play(found, paused)); });
}

bool FSOUND_StopSound(int channel)
{
    return Change(channel, &Channel::Stop);
}

bool FSOUND_SetPaused(int channel, bool paused)
{
    return Change(channel, &Channel::SetPaused, paused);
}

bool FSOUND_SetVolume(int channel, int volume)
{
    return Change(channel, &Channel::SetVolume, volume, false);
}

bool FSOUND_SetVolumeAbsolute(int channel, int volume)
{
    return Change(channel, &Channel::SetVolume, volume, true);
}

bool FSOUND_SetPan(int channel, int pan)
{
    return Change(channel, &Channel::SetPan, std::clamp(pan, 0, maxPan));
}

bool FSOUND_SetFrequency(int channel, int hertz)
{
    return Change(channel, &Channel::SetFrequency, hertz);
}

StreamHandle FSOUND_Stream_Open(const char* name, LoopMode mode, void* userData)
{
    const FileCallbacks callbacks = WithMixer(FileCallbacks{}, [](Mixer&) { return kit.fileCallbacks; });
    void* file = callbacks.open ? callbacks.open(userData, name) : nullptr;
    if (!file)
    {
        return Fail(Error::FileNotFound, StreamHandle::None);
    }

    auto decoder = std::make_unique<SoundDecoder>(ReadAndClose(callbacks, file));
    if (decoder->GetError() != Error::None)
    {
        return Fail(decoder->GetError(), StreamHandle::None);
    }
    return WithMixer(StreamHandle::None,
                     [&](Mixer& mixer) { return mixer.AddStream(std::move(decoder), mode, fileStreamAheadMs); });
}

StreamHandle FSOUND_Stream_Create(StreamCallback callback, int bufferBytes, PcmFormat format)
{
    constexpr int sampleBytes = sizeof(std::int16_t);
    const bool playable =
        (format.channels == 1 || format.channels == 2) && format.rate >= minFrequency && format.rate <= maxFrequency;
    if (!callback || !playable || bufferBytes <= 0 || bufferBytes % (sampleBytes * format.channels) != 0)
    {
        return Fail(Error::InvalidParameter, StreamHandle::None);
    }

    auto source = std::make_unique<CallbackSource>(std::move(callback), bufferBytes / sampleBytes, format);
    return WithMixer(StreamHandle::None, [&](Mixer& mixer) {
        return mixer.AddStream(std::move(source), LoopMode::Off, userStreamAheadMs);
    });
}

int FSOUND_Stream_Play(StreamHandle stream)
{
    return With(stream, noChannel, [](Stream& found) { return CheckChannel(kit.mixer->Play(found)); });
}

bool FSOUND_Stream_Stop(StreamHandle stream)
{
    return Change(stream, &Stream::Stop);
}

bool FSOUND_Stream_Close(StreamHandle stream)
{
    return WithMixer(false, [stream](Mixer& mixer) { return mixer.RemoveStream(stream); });
}

std::uint64_t FSOUND_Stream_GetPosition(StreamHandle stream)
{
    return With(stream, std::uint64_t{0}, std::mem_fn(&Stream::GetPosition));
}

bool FSOUND_Stream_SetPosition(StreamHandle stream, std::uint64_t frame)
{
    return With(stream, false, [frame](Stream& found) { return found.SetPosition(frame); });
}
