#include "source/cm/tasks/PlayAnimationTask.h"

#include "engine/script/LuaClass.h"
#include "source/cm/world/SpriteExt.h"

namespace
{

using PlaybackType = Animation::PlaybackType;
using PlayDuringStory = Animation::PlayDuringStory;

template <auto Member>
const auto& GetOfClip(PlayAnimationTask& task)
{
    return task.clip.*Member;
}

template <class Value, Value Animation::*Member>
void SetOfClip(PlayAnimationTask& task, const Value& value)
{
    task.clip.*Member = value;
}

void SetCycles(PlayAnimationTask& task, const QV::LuaVar& value)
{
    task.clip.cycles = value.IsNumber() ? value.ToInt() : Animation::Endless;
}

void SetFrameTime(PlayAnimationTask& task, const QV::LuaVar& value)
{
    if (!value.TryGet(task.clip.frameTime))
        task.clip.frameTime = value.Equals("calculate") ? Animation::CalculateFrameTime : Animation::DefaultFrameTime;
}

const char* GetWhenFinished(PlayAnimationTask& task)
{
    return Animation::WhenFinishedNames[static_cast<std::size_t>(task.clip.whenFinished)];
}

void SetWhenFinished(PlayAnimationTask& task, const QV::LuaVar& value)
{
    if (const int index = value.ToEnumIndex(Animation::WhenFinishedNames); index >= 0)
        task.clip.whenFinished = static_cast<Animation::WhenFinished>(index);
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

std::optional<bool> GetPlayDuringStory(PlayAnimationTask& task)
{
    if (task.clip.playDuringStory == PlayDuringStory::Undetermined)
        return std::nullopt;
    return task.clip.playDuringStory == PlayDuringStory::Yes;
}

void SetPlayDuringStory(PlayAnimationTask& task, const QV::LuaVar& value)
{
    if (value.IsNil())
        task.clip.playDuringStory = PlayDuringStory::Undetermined;
    else
        task.clip.playDuringStory = value ? PlayDuringStory::Yes : PlayDuringStory::No;
}

} // namespace

PlayAnimationTask::PlayAnimationTask()
{
    SetLuaClass("PlayAnimationTask");
}

void PlayAnimationTask::RegisterLuaClass(QV::LuaState* state)
{
    using Self = PlayAnimationTask;
    const auto getPlayTime = [](Self& self) {
        return static_cast<double>(self.GetFrameCount()) * self.clip.cycles * self.clip.frameTime;
    };

    QV::LuaClass<Self, Task>(state, "PlayAnimationTask")
        .Property("animation", GetOfClip<&Animation::name>, SetOfClip<QV::utf8string, &Animation::name>)
        .Property("cycles", GetOfClip<&Animation::cycles>, SetCycles)
        .Property("frameTime", GetOfClip<&Animation::frameTime>, SetFrameTime)
        .Property("whenFinished", GetWhenFinished, SetWhenFinished)
        .Property(
            "reversed", [](Self& self) { return self.clip.IsBackwards(); }, SetReversed)
        .Property("playDuringStory", GetPlayDuringStory, SetPlayDuringStory)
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
