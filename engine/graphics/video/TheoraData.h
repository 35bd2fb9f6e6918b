#pragma once

#include "engine/core/text/utf8string.h"
#include "engine/graphics/video/VideoPlayback.h"

#include <memory>

namespace QV
{
class Graphics;
class ImageFrame;
class OggReader;
class Renderer;
class TheoraTrack;
class VorbisTrack;

/// Plays one Ogg file with Theora pictures and Vorbis sound, once: into a texture and through the audio kit.
///
/// A track that is missing or broken is left out, and so is sound with more than two channels or without a sound
/// device. With neither track, it is done from the start. Main thread only.
class TheoraData
{
public:
    TheoraData();
    ~TheoraData();

    /// Once for each object. False when there is no such file.
    bool Open(const utf8string& path, Renderer* renderer);
    bool IsOpen() const { return reader != nullptr; }
    /// Decodes what the clock asks for and shows the picture that is due; pictures that are late are skipped.
    void DecodeStep();
    /// Draws the picture with the context's present settings.
    void Draw(Graphics& graphics) const;

    void Pause();
    void Resume();
    bool IsPaused() const { return playback.IsPaused(); }
    /// The last picture has been shown and the last sound handed to the kit.
    bool IsDone() const;
    /// 0..1; takes effect with the next DecodeStep.
    void SetVolume(float value) { volume = value; }

    /// Empty without pictures.
    const std::shared_ptr<ImageFrame>& GetFrame() const { return frame; }

private:
    void FindTracks();
    void ReadHeaders();
    bool ReadPage();
    bool StartVideo(Renderer* renderer);
    bool StartAudio();
    void DecodeSound();
    void DecodeUntilPictureIsAhead(double time);
    void ConvertFrame();

    std::unique_ptr<OggReader> reader;
    std::unique_ptr<TheoraTrack> video;
    std::unique_ptr<VorbisTrack> audio;
    /// The track has nothing more to decode.
    bool videoEnded = false;
    bool audioEnded = false;

    std::shared_ptr<ImageFrame> frame;
    /// The display time of the picture that is decoded but not shown yet.
    std::optional<double> waitingPictureTime;
    bool firstFrameShown = false;

    VideoPlayback playback;
    VideoPlayback::Chunk chunk{};
    Audio::StreamHandle soundStream = Audio::StreamHandle::None;
    int channel = Audio::noChannel;
    float volume = 1;
};
} // namespace QV
