#pragma once

#include "engine/platform/audio/AudioTypes.h"

#include <cstddef>
#include <functional>
#include <span>

// The audio kit: MP3 and Ogg Vorbis samples and streams on a fixed number of channels, mixed by OpenAL.
//
// Every call may come from any thread and accepts stale or empty handles. Before `FSOUND_Init` and after
// `FSOUND_Close` calls give their neutral result. A call that fails leaves its reason for `FSOUND_GetError`.

namespace Audio
{
/// Chooses where the next `FSOUND_Init` sends the mix.
void SelectOutput(Output output);

/// Mixes the next interleaved stereo frames of the loopback output; silence for any other output.
void RenderLoopback(std::span<float> stereoSamples);

/// Fills the whole buffer with a user stream's next samples. Runs on the kit's thread and must not call the kit.
using StreamCallback = std::function<void(std::span<std::int16_t> samples)>;
} // namespace Audio

void FSOUND_File_SetCallbacks(const Audio::FileCallbacks& callbacks);
bool FSOUND_Init(int mixRate, int channelCount);
/// Frees every sample and stream, and joins the kit's thread.
void FSOUND_Close();
/// The calling thread's last failure, a value of `Audio::Error`.
int FSOUND_GetError();
int FSOUND_GetOutputRate();
/// Scales every sample channel, running ones too, and leaves streams alone. 0..255.
void FSOUND_SetSFXMasterVolume(int volume);

/// Decodes a whole file; the format is told from its content.
Audio::SampleHandle FSOUND_Sample_Load(std::span<const std::byte> file);
/// Also stops the channels that play the sample.
void FSOUND_Sample_Free(Audio::SampleHandle sample);
/// For later plays; a channel keeps the mode that it started with.
void FSOUND_Sample_SetMode(Audio::SampleHandle sample, Audio::LoopMode mode);
/// The sample's own rate and channel count.
Audio::PcmFormat FSOUND_Sample_GetDefaults(Audio::SampleHandle sample);
/// In frames.
unsigned FSOUND_Sample_GetLength(Audio::SampleHandle sample);

/// Plays at full volume, centred, at the sample's own rate. `Audio::noChannel` when all channels are busy.
int FSOUND_PlaySound(Audio::SampleHandle sample);
int FSOUND_PlaySoundEx(Audio::SampleHandle sample, bool paused);

// The channel calls answer false for a channel that no longer plays, and clamp their values.
bool FSOUND_StopSound(int channel);
bool FSOUND_SetPaused(int channel, bool paused);
bool FSOUND_SetVolume(int channel, int volume);
/// Takes the channel out of the master volume's reach.
bool FSOUND_SetVolumeAbsolute(int channel, int volume);
/// 0 is left, 255 right.
bool FSOUND_SetPan(int channel, int pan);
bool FSOUND_SetFrequency(int channel, int hertz);

/// Reads the whole file through the file callbacks on the calling thread, and decodes it while it plays.
Audio::StreamHandle FSOUND_Stream_Open(const char* name, Audio::LoopMode mode, void* userData);
/// An endless mono or stereo stream that pulls `bufferBytes` at a time from the callback.
Audio::StreamHandle FSOUND_Stream_Create(Audio::StreamCallback callback, int bufferBytes, Audio::PcmFormat format);
/// The stream's channel; the same one again while it plays.
int FSOUND_Stream_Play(Audio::StreamHandle stream);
/// Rewinds too. True also for a stream that is stopped already.
bool FSOUND_Stream_Stop(Audio::StreamHandle stream);
/// Once this returns, the stream's callback is not running and never runs again.
bool FSOUND_Stream_Close(Audio::StreamHandle stream);
/// The frame that is being heard.
std::uint64_t FSOUND_Stream_GetPosition(Audio::StreamHandle stream);
bool FSOUND_Stream_SetPosition(Audio::StreamHandle stream, std::uint64_t frame);
