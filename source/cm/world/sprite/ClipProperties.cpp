#include "source/cm/world/sprite/ClipProperties.h"

#include "source/cm/world/sprite/Animation.h"

using namespace QV;

namespace ClipProperties
{

void SetCycles(Animation& clip, const LuaVar& value)
{
    clip.cycles = value.IsNumber() ? value.ToInt() : Animation::Endless;
}

void SetFrameTime(Animation& clip, const LuaVar& value)
{
    if (!value.TryGet(clip.frameTime))
        clip.frameTime = value.Equals("calculate") ? Animation::CalculateFrameTime : Animation::DefaultFrameTime;
}

const char* GetWhenFinished(const Animation& clip)
{
    return Animation::WhenFinishedNames[static_cast<std::size_t>(clip.whenFinished)];
}

void SetWhenFinished(Animation& clip, const LuaVar& value)
{
    if (const int index = value.ToEnumIndex(Animation::WhenFinishedNames); index >= 0)
        clip.whenFinished = static_cast<Animation::WhenFinished>(index);
}

std::optional<bool> GetPlayDuringStory(const Animation& clip)
{
    if (clip.playDuringStory == Animation::PlayDuringStory::Undetermined)
        return std::nullopt;
    return clip.playDuringStory == Animation::PlayDuringStory::Yes;
}

void SetPlayDuringStory(Animation& clip, const LuaVar& value)
{
    using enum Animation::PlayDuringStory;
    clip.playDuringStory = value.IsNil() ? Undetermined : value ? Yes : No;
}

} // namespace ClipProperties
