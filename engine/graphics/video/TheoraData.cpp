#include "engine/graphics/video/TheoraData.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/video/OggReader.h"
#include "engine/graphics/video/TheoraTrack.h"
#include "engine/graphics/video/VorbisTrack.h"
#include "engine/io/archives/ArchiveFile.h"
#include "engine/io/images/PixelBuffer.h"
#include "engine/platform/audio/AudioKit.h"

namespace QV
{
namespace
{
/// Bounds the time that one step spends on catching up.
constexpr int maxPassesPerStep = 999;

template <class Track>
void DropIfBroken(std::unique_ptr<Track>& track)
{
    if (track && !track->ReadHeaders())
        track.reset();
}

/// Makes the stream that starts with this page the track, if the place is free and the codec is right.
template <class Track>
void TryToAdopt(std::unique_ptr<Track>& track, ogg_page& firstPage)
{
    if (track)
        return;
    track = std::make_unique<Track>(firstPage);
    DropIfBroken(track);
}

void AddPage(ogg_page& page, std::initializer_list<OggTrack*> tracks)
{
    for (OggTrack* track : tracks)
    {
        if (track)
            track->AddPage(page);
    }
}
} // namespace

TheoraData::TheoraData() = default;

TheoraData::~TheoraData()
{
    // First of all: until this returns, the kit's thread may be using the members.
    FSOUND_Stream_Close(soundStream);
}

bool TheoraData::Open(const utf8string& path, Renderer* renderer)
{
    auto file = OpenDataFile(path);
    if (!file)
        return false;

    reader = std::make_unique<OggReader>(std::move(file));
    FindTracks();
    ReadHeaders();
    if (!video || !StartVideo(renderer))
    {
        QV_LOG_WARNING("The video '%s' has no pictures that can be shown", path.c_str());
        video.reset();
    }
    if (audio && !StartAudio())
        audio.reset();
    return true;
}

void TheoraData::FindTracks()
{
    // The first pages of all streams come before any other page.
    ogg_page page;
    while (reader->NextPage(page))
    {
        if (!ogg_page_bos(&page))
        {
            AddPage(page, {video.get(), audio.get()});
            return;
        }
        TryToAdopt(video, page);
        TryToAdopt(audio, page);
    }
}

void TheoraData::ReadHeaders()
{
    do
    {
        DropIfBroken(video);
        DropIfBroken(audio);
        if ((!video || video->HasAllHeaders()) && (!audio || audio->HasAllHeaders()))
            return;
    } while (ReadPage());

    video.reset();
    audio.reset();
}

bool TheoraData::ReadPage()
{
    ogg_page page;
    if (!reader->NextPage(page))
        return false;

    AddPage(page, {video.get(), audio.get()});
    return true;
}

bool TheoraData::StartVideo(Renderer* renderer)
{
    if (!renderer)
        return false;

    // The texture comes first, because the renderer refuses sizes that the decoder would try to allocate.
    auto image = renderer->CreateImageData("TheoraVideo1", TextureStorage::Streaming, video->GetWidth(),
                                           video->GetHeight(), TextureFormat::RGBA_32_8888);
    if (!image || !video->StartDecoding())
        return false;

    frame = std::make_shared<ImageFrame>(std::move(image));
    return true;
}

bool TheoraData::StartAudio()
{
    if (!audio->StartDecoding())
        return false;

    playback.SetSoundFormat(audio->GetFormat());
    soundStream = FSOUND_Stream_Create([this](std::span<std::int16_t> samples) { playback.FillAudio(samples); },
                                       sizeof(chunk), audio->GetFormat());
    channel = FSOUND_Stream_Play(soundStream);
    return channel != Audio::noChannel;
}

void TheoraData::DecodeStep()
{
    const double time = playback.GetTime();
    if (audio)
        DecodeSound();
    if (video)
        DecodeUntilPictureIsAhead(time);

    if (waitingPictureTime && (!firstFrameShown || time >= *waitingPictureTime))
    {
        ConvertFrame();
        waitingPictureTime.reset();
        firstFrameShown = true;
    }

    FSOUND_SetVolume(channel, Truncate(volume * Audio::maxVolume));
    if (!video || firstFrameShown || videoEnded)
        playback.ReleaseSound();
}

void TheoraData::DecodeSound()
{
    while (!audioEnded && playback.HasRoom())
    {
        std::size_t count = audio->Decode(chunk);
        while (count < chunk.size() && ReadPage())
            count += audio->Decode(std::span(chunk).subspan(count));

        std::fill(chunk.begin() + count, chunk.end(), 0);
        if (count > 0)
            playback.Push(chunk);
        audioEnded = count < chunk.size();
    }
    if (audioEnded)
        playback.EndSound();
}

void TheoraData::DecodeUntilPictureIsAhead(double time)
{
    for (int pass = 0; pass < maxPassesPerStep && !waitingPictureTime && !videoEnded; ++pass)
    {
        // A late picture is decoded all the same, because the following ones build on it.
        const std::optional<double> pictureTime = video->DecodePicture();
        if (!pictureTime)
            videoEnded = !ReadPage();
        else if (*pictureTime >= time)
            waitingPictureTime = pictureTime;
    }
}

void TheoraData::ConvertFrame()
{
    const auto& image = frame->GetImageData();
    const LockHandle lock(image, Lockable::Write);
    if (lock.IsLocked() && image->HasPixels())
    {
        video->ConvertPicture(
            {image->GetPixels(), image->GetFormat(), image->GetWidth(), image->GetHeight(), image->GetPitch()});
    }
}

void TheoraData::Draw(Graphics& graphics) const
{
    if (!frame)
        return;
    graphics.SetFrameClip(frame);
    graphics.Draw();
}

void TheoraData::Pause()
{
    playback.Pause();
    FSOUND_SetPaused(channel, true);
}

void TheoraData::Resume()
{
    playback.Resume();
    FSOUND_SetPaused(channel, false);
}

bool TheoraData::IsDone() const
{
    return (!video || videoEnded) && (!audio || (audioEnded && !playback.HasSoundQueued()));
}
} // namespace QV
