#include "source/cm/tasks/kinds/PlayAnimationTask.h"

#include "engine/script/LuaClass.h"
#include "source/cm/world/sprite/ClipProperties.h"
#include "source/cm/world/sprite/SpriteExt.h"

namespace
{

using PlaybackType = Animation::PlaybackType;

/// From a field of the clip, or a function of it.
template <auto Source>
auto GetOfClip(PlayAnimationTask& task)
{
    return std::invoke(Source, task.clip);
}

template <auto Setter>
void PassToClip(PlayAnimationTask& task, const QV::LuaVar& value)
{
    Setter(task.clip, value);
}

template <class Value, Value Animation::*Member>
void SetOfClip(PlayAnimationTask& task, const Value& value)
{
    task.clip.*Member = value;
}

void SetReversed(PlayAnimationTask& task, bool reversed)
{
    task.clip.playbackType = reversed ? PlaybackType::Reversed : PlaybackType::Default;
}

void SetPlaybackType(PlayAnimationTask& task, const QV::utf8string& name)
{
    if (name.empty())
        return;
    task.clip.playbackType = Animation::ParsePlaybackType(name);
    if (task.clip.playbackType == PlaybackType::ReversedPingPong)
        task.clip.reversed = true;
}

} // namespace

PlayAnimationTask::PlayAnimationTask()
{
    SetLuaClass("PlayAnimationTask");
}

void PlayAnimationTask::RegisterLuaClass(QV::LuaState* state)
{
    using namespace ClipProperties;
    using Self = PlayAnimationTask;
    const auto getPlayTime = [](Self& self) {
        return static_cast<double>(self.GetFrameCount()) * self.clip.cycles * self.clip.frameTime;
    };

    QV::LuaClass<Self, Task>(state, "PlayAnimationTask")
        .Property("animation", GetOfClip<&Animation::name>, SetOfClip<QV::utf8string, &Animation::name>)
        .Property("cycles", GetOfClip<&Animation::cycles>, PassToClip<&SetCycles>)
        .Property("frameTime", GetOfClip<&Animation::frameTime>, PassToClip<&SetFrameTime>)
        .Property("whenFinished", GetOfClip<&GetWhenFinished>, PassToClip<&SetWhenFinished>)
        .Property("reversed", GetOfClip<&Animation::IsBackwards>, SetReversed)
        .Property("playDuringStory", GetOfClip<&GetPlayDuringStory>, PassToClip<&SetPlayDuringStory>)
        .Property("onFinishedCallback", GetOfClip<&Animation::onFinishedCallback>,
                  SetOfClip<QV::LuaVar, &Animation::onFinishedCallback>)
        .Property("wait", &Self::wait)
        .Property("loopSound", &Self::loopSound)
        .Getter("frameCount", &Self::GetFrameCount)
        .Getter("duration", getPlayTime)
        .Setter("playbackType", SetPlaybackType)
        .Setter("startFrame", SetOfClip<int, &Animation::startFrame>)
        .Setter("endFrame", SetOfClip<int, &Animation::endFrame>)
        .Setter("setInfinite", [](Self& self, const QV::LuaVar&) { self.clip.SetInfinite(); });
}

void PlayAnimationTask::Setup(const QV::LuaVar& description)
{
    Task::Setup(description);
    clip.Setup(description);
}

// Here the frames count from 1.
int PlayAnimationTask::GetFrameCount() const
{
    const auto sprite = GetActorAs<SpriteExt>();
    if (!sprite)
        return 1;
    const int last = clip.endFrame >= 0 ? std::min(clip.endFrame, sprite->GetFrameCount()) : sprite->GetFrameCount();
    const int first = clip.startFrame >= 0 ? clip.startFrame : 1;
    return last - first + 1;
}

bool PlayAnimationTask::Start()
{
    CallHook("modifyShadow");
    const auto sprite = GetActorAs<SpriteExt>();
    if (!sprite)
        return true;

    sprite->PlayAnimation(clip);
    if (clip.flipped)
        sprite->SetFlipHorizontal(true);
    if (timer.duration > 0 && clip.frameTime == Animation::CalculateFrameTime && clip.cycles > 0)
        sprite->SetAnimationDuration(timer.duration);
    StartLoopSound(*sprite);
    return true;
}

bool PlayAnimationTask::Step(int ms)
{
    if (!Task::Step(ms) && !timer.IsInfinite())
        return false;
    const auto sprite = GetActorAs<SpriteExt>();
    return !(wait && sprite && sprite->IsCyclingAnimation());
}

bool PlayAnimationTask::Skip()
{
    if (const auto sprite = GetActorAs<SpriteExt>())
        sprite->FinishCycleAnimation();
    return true;
}

void PlayAnimationTask::StartLoopSound(const SpriteExt& sprite)
{
    if (loopSound.empty())
        return;
    QV::LuaVar sound = GetLuaTable().NewTable();
    sound.Append(loopSound);
    for (const char* key : {"volume", "pan", "pitch"})
        sound.SetField(key, GetLuaTable().GetField(key));
    soundStarted = true;
    sprite.CallHook("loopSample", sound);
}

void PlayAnimationTask::StopLoopSound()
{
    if (const auto sprite = GetActorAs<SpriteExt>(); std::exchange(soundStarted, false) && sprite)
        sprite->StopLoopSample();
}
