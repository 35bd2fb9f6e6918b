#include "engine/ui/effects/TheoraVideo.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/video/TheoraData.h"
#include "engine/script/LuaClass.h"
#include "engine/sound/SoundManager.h"

namespace QV
{
TheoraVideo::TheoraVideo(const utf8string& fileName) : Video(fileName)
{
    SetLuaClass("TheoraVideo");
    if (!fileName.empty())
        OpenDecoder();
}

TheoraVideo::~TheoraVideo()
{
    if (SoundManager* music = GetMusicPlayer())
        music->StopMusic();
}

void TheoraVideo::RegisterLuaClass(LuaState* state)
{
    LuaClass<TheoraVideo, Video>(state, "TheoraVideo");
}

void TheoraVideo::Setup(const LuaVar& description)
{
    Video::Setup(description);
    description.Apply("file", this, &TheoraVideo::Open);
}

SoundManager* TheoraVideo::GetMusicPlayer() const
{
    return GetCustomStream() ? GetServices().soundManager : nullptr;
}

bool TheoraVideo::Open(const utf8string& name)
{
    if (!Video::Open(name))
        return false;
    if (decoder && decoder->IsOpen())
        return true;

    // A new decoder plays, as after the first open, even where the end of an earlier one paused the node.
    SetSuspended(false);
    return OpenDecoder();
}

bool TheoraVideo::OpenDecoder()
{
    // A decoder that failed to open stays, so that the video reaches its end and whatever waits for it goes on.
    decoder = std::make_unique<TheoraData>();
    if (!decoder->Open(GetFileName(), GetServices().renderer))
    {
        QV_LOG_ERROR("Couldn't open the video '%s'", GetFileName().c_str());
        return false;
    }

    const auto& frame = decoder->GetFrame();
    SetShapeRect(frame ? RectF(0, 0, frame->GetWidth(), frame->GetHeight()) : RectF());
    return true;
}

void TheoraVideo::DecodeStep()
{
    const SoundManager* sound = GetServices().soundManager;
    // The master volume, which silences the other sounds, does not reach a stream.
    const bool silenced = sound && sound->IsSilenced();
    decoder->SetVolume(silenced ? 0 : GetVolume() * (sound ? sound->GetSoundVolume() : 1));
    decoder->DecodeStep();
}

void TheoraVideo::Play()
{
    if (!decoder)
        OpenDecoder();
    SetSuspended(false);
    DecodeStep();
    decoder->Resume();

    if (SoundManager* music = GetMusicPlayer())
        music->SwitchStream(music->IsPaused() || music->IsPausePending() ? nullptr : GetCustomStream());
}

void TheoraVideo::Pause()
{
    if (!decoder)
        return;

    decoder->Pause();
    SetSuspended(true);
    if (SoundManager* music = GetMusicPlayer())
        music->PauseStream(0);
}

void TheoraVideo::Stop()
{
    decoder.reset();
    SetImage(nullptr);
    if (SoundManager* music = GetMusicPlayer())
        music->StopMusic();
}

bool TheoraVideo::IsPlaying() const
{
    return decoder && !decoder->IsPaused();
}

bool TheoraVideo::IsPaused() const
{
    return decoder && decoder->IsPaused();
}

void TheoraVideo::Tick(int /*ms*/)
{
    if (!decoder)
        return;

    DecodeStep();
    if (IsPlaying() && decoder->IsDone())
        ReachEnd();
}

void TheoraVideo::ReachEnd()
{
    const SmartPtr<TheoraVideo> self(this);

    CallHook("onEndReached");
    SendAppMessage(Message::WithValue<void*>(MessageId::VideoEnded, static_cast<GameNode*>(this)));

    if (IsLooped())
    {
        OpenDecoder();
        DecodeStep();
    }
    else if (GetHoldLastFrame())
    {
        Pause();
    }
    else
    {
        Stop();
    }
}

void TheoraVideo::Render(Graphics& graphics)
{
    if (!decoder)
        return;

    graphics.CopyFrom(*this);
    decoder->Draw(graphics);
}
} // namespace QV
