// Stepping the current clip through its frames.

#include "engine/core/Numeric.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/sprite/SpriteExt.h"

#include <algorithm>
#include <utility>

using namespace QV;

int SpriteExt::GetDefaultFrameTime(const utf8string& /*name*/) const
{
    return defaultAnimation.frameTime;
}

void SpriteExt::SetFrame(int index)
{
    if (index == GetFrame() || index < 0 || (GetImage() && index >= GetFrameCount()))
        return;

    BorderSprite::SetFrame(index);
    if (shadow)
        shadow->SetFrame(PositiveModulo(index, shadow->GetFrameCount()));
}

/// The clip's range, fitted to the image that is shown.
SpriteExt::FrameRange SpriteExt::GetFrameRange() const
{
    const int lastFrame = std::max(GetFrameCount(), 1) - 1;
    FrameRange range{currentAnimation.startFrame, currentAnimation.endFrame};
    if (range.start < 0 || range.start > lastFrame)
        range.start = 0;
    if (range.end < range.start || range.end > lastFrame)
        range.end = lastFrame;
    return range;
}

void SpriteExt::ShowFirstFrame(int previousFrame)
{
    frameElapsed = 0;
    if (retainFrame)
    {
        SetFrame(std::max(std::min(previousFrame, GetFrameCount() - 1), 0));
        return;
    }

    const FrameRange range = GetFrameRange();
    currentAnimation.startFrame = range.start;
    currentAnimation.endFrame = range.end;
    SetFrame(range.First(currentAnimation.IsBackwards()));
}

void SpriteExt::SetAnimationDuration(int ms)
{
    const std::int64_t steps = std::int64_t{std::max(currentAnimation.cycles, 1)} * GetFrameCount();
    if (steps <= 0)
        return;

    // A frame time of 0 holds a clip still, and a counted one would never end.
    const auto frameTime = static_cast<int>(ms / steps);
    currentAnimation.frameTime = IsCyclingAnimation() ? std::max(frameTime, 1) : frameTime;
}

void SpriteExt::StepAnimation(int ms)
{
    if (!IsPlayingAnimation())
        return;

    const Level* level = GetCurrentLevel();
    if (level && level->IsInStory() && currentAnimation.playDuringStory != Animation::PlayDuringStory::Yes)
        return;

    if (cycleHold > 0)
    {
        cycleHold -= ms;
        return;
    }

    frameElapsed = Truncate(static_cast<double>(frameElapsed) + ms);
    while (currentAnimation.frameTime > 0 && frameElapsed >= currentAnimation.frameTime)
    {
        frameElapsed -= currentAnimation.frameTime;
        if (!StepFrame())
            return;
    }
}

bool SpriteExt::StepFrame()
{
    Animation& clip = currentAnimation;
    const int shown = GetFrame();

    const Level* level = GetCurrentLevel();
    if (level && shown == GetFrameRange().First(clip.IsBackwards()))
    {
        if (const utf8string soundId = level->GetAnimationSound(clip); !soundId.empty())
            PlaySample(soundId);
    }

    if (!clip.IsFrameHeld(shown))
    {
        if (!AdvanceFrame())
            return false;
        clip.ResetFrozenCount(shown);
    }
    clip.IncFrozenCount(shown);
    return true;
}

bool SpriteExt::AdvanceFrame()
{
    Animation& clip = currentAnimation;
    const FrameRange range = GetFrameRange();
    const bool backwards = clip.IsBackwards();
    const int next = GetFrame() + (backwards ? -1 : 1);
    SetFrame(PositiveModulo(next, GetFrameCount()));

    // A ping-pong cycle ends on its last frame, which is the first of the way back; any other ends one step beyond.
    const int stepsBeyondLast = backwards ? range.start - next : next - range.end;
    if (stepsBeyondLast < (clip.IsPingPong() ? 0 : 1))
        return true;

    if (clip.cycles > 0 && --clip.cycles == 0)
    {
        FinishCycleAnimation();
        return false;
    }

    if (clip.IsPingPong() && stepsBeyondLast == 0)
        clip.reversed = !backwards;
    const Level* level = GetCurrentLevel();
    cycleHold = level ? level->GetAnimationHoldCycleDuration(clip) : 0;
    SetFrame(range.First(clip.IsBackwards()));
    return true;
}

void SpriteExt::FinishCycleAnimation()
{
    if (IsInfiniteAnimation())
        return;

    const SmartPtr<SpriteExt> self = HoldSelf();
    currentAnimation.cycles = 0;
    RunFinishedCallbacks();

    // A callback has started the next clip, which must not be ended before it has begun.
    if (IsPlayingAnimation())
        return;

    switch (currentAnimation.whenFinished)
    {
    case Animation::WhenFinished::Rewind:
        SetFrame(GetFrameRange().First(currentAnimation.IsBackwards()));
        break;
    case Animation::WhenFinished::Default:
        if (currentAnimation.name != defaultAnimation.name)
            PlayDefaultAnimation();
        break;
    case Animation::WhenFinished::Stay:
        SetFrame(GetFrameRange().Last(currentAnimation.IsBackwards()));
        break;
    }
}

void SpriteExt::RunFinishedCallbacks()
{
    // Either callback may play another clip, with callbacks of its own.
    const std::function<void()> action = currentAnimation.finishedAction;
    const LuaVar callback = std::exchange(currentAnimation.onFinishedCallback, {});

    if (callback)
    {
        const LuaVar& table = GetLuaTable();
        table.SetField("onFinishedCallback", callback);
        if (callback.IsFunction())
            callback.Call(table);
        table.SetField("onFinishedCallback", 0);
    }
    if (action)
        action();
}
