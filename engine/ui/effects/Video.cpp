#include "engine/ui/effects/Video.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"

namespace QV
{
Video::Video(const utf8string& fileName) : fileName(fileName)
{
    SetLuaClass("Video");
}

void Video::RegisterLuaClass(LuaState* state)
{
    LuaClass<Video, Sprite>(state, "Video")
        .Method("open", &Video::Open)
        .Method("play", &Video::Play)
        .Method("pause", &Video::Pause)
        .Method("stop", &Video::Stop)
        .Method("hide", &Video::Hide)
        .Method("show", &Video::Show)
        .Getter("playing", &Video::IsPlaying)
        .Property("paused", &Video::IsPaused, [](Video& self, bool paused) { paused ? self.Pause() : self.Play(); })
        .Property("volume", &Video::GetVolume, &Video::SetVolume)
        .Getter("fileName", &Video::GetFileName)
        .Property("holdLastFrame", &Video::GetHoldLastFrame, &Video::SetHoldLastFrame)
        .Setter("looped", &Video::SetLooped)
        .Setter("customStream", &Video::SetCustomStream);
}

bool Video::Open(const utf8string& name)
{
    fileName = name;
    return !name.empty();
}

void Video::Show(bool playToo)
{
    SetVisible(true);
    if (playToo)
        Play();
}

void Video::Hide(bool pauseToo)
{
    SetVisible(false);
    if (pauseToo)
        Pause();
}

void Video::SetCustomStream(const utf8string& id)
{
    ResourceManager* resources = GetServices().resourceManager;
    customStream = resources ? resources->GetStream(id) : nullptr;
}
} // namespace QV
