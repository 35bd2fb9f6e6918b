#include "source/cm/world/sprite/Animation.h"

#include "engine/script/LuaClass.h"
#include "source/cm/world/sprite/ClipProperties.h"

#include <algorithm>
#include <limits>

using namespace QV;
using namespace ClipProperties;

namespace
{

/// The keyed value wins, when it has the right type.
template <class T>
void ReadKeyOrEntry(const LuaVar& description, const char* key, int index, T& out)
{
    if (!description.Read(key, out))
        description.ReadAt(index, out);
}

LuaVar KeyOrEntry(const LuaVar& description, const char* key, int index)
{
    const LuaVar value = description.GetField(key);
    return value.IsNil() ? description.GetAt(index) : value;
}

void SetPlaybackType(Animation& clip, const LuaVar& value)
{
    if (value.IsString())
        clip.playbackType = Animation::ParsePlaybackType(value.ToString());
}

} // namespace

Animation::Animation(const utf8string& name, int cycles, int frameTime, WhenFinished whenFinished,
                     PlaybackType playbackType, bool flipped, PlayDuringStory playDuringStory, int startFrame,
                     int endFrame, FrozenFrames frozenFrames)
    : name(name), cycles(cycles), frameTime(frameTime), startFrame(startFrame), endFrame(endFrame),
      whenFinished(whenFinished), playbackType(playbackType), flipped(flipped), playDuringStory(playDuringStory),
      frozenFrames(std::move(frozenFrames))
{
    TreatZeroFramesAsUnset();
}

Animation::Animation(const LuaVar& description)
    : startFrame(std::numeric_limits<int>::min()), endFrame(std::numeric_limits<int>::max())
{
    Animation::Setup(description);
}

Animation::Animation(const Animation& other) : Animation()
{
    CopyPlayback(other);
}

Animation& Animation::operator=(const Animation& other)
{
    CopyPlayback(other);
    finishedAction = other.finishedAction;
    return *this;
}

void Animation::CopyPlayback(const Animation& other)
{
    name = other.name;
    cycles = other.cycles;
    frameTime = other.frameTime;
    startFrame = other.startFrame;
    endFrame = other.endFrame;
    reversed = other.reversed;
    whenFinished = other.whenFinished;
    playbackType = other.playbackType;
    flipped = other.flipped;
    playDuringStory = other.playDuringStory;
    frozenFrames = other.frozenFrames;
    TreatZeroFramesAsUnset();
}

void Animation::TreatZeroFramesAsUnset()
{
    if (startFrame == 0)
        startFrame = WholeImage;
    if (endFrame == 0)
        endFrame = WholeImage;
}

void Animation::RegisterLuaClass(LuaState* state)
{
    LuaClass<Animation, LuaObject>(state, "Animation")
        .Property("animation", &Animation::name)
        .Property("cycles", &Animation::cycles, &SetCycles)
        .Property("frameTime", &Animation::frameTime, &SetFrameTime)
        .Property("whenFinished", &GetWhenFinished, &SetWhenFinished)
        .Property("reversed", &Animation::IsBackwards, &Animation::reversed)
        .Setter("playbackType", &SetPlaybackType)
        .Property("playDuringStory", &GetPlayDuringStory, &SetPlayDuringStory)
        .Property("startFrame", &Animation::startFrame)
        .Property("endFrame", &Animation::endFrame)
        .Setter("frozenFrames", &Animation::SetFrozenFrames)
        .Method("setInfinite", &Animation::SetInfinite)
        // A description is stricter about these than the setters are, and cannot set "reversed" at all.
        .SkipSetupKeys({"animation", "reversed", "playbackType", "startFrame", "endFrame", "frozenFrames"});
}

void Animation::Setup(const LuaVar& description)
{
    if (description.TryGet(name))
        return;

    if (GetLuaTable().IsNil())
        SetLuaClass("Animation");
    LuaObject::Setup(description);
    ReadDescription(description);
    TreatZeroFramesAsUnset();
}

void Animation::ReadDescription(const LuaVar& description)
{
    ReadKeyOrEntry(description, "animation", 1, name);
    ReadKeyOrEntry(description, "cycles", 2, cycles);
    ReadKeyOrEntry(description, "frameTime", 3, frameTime);
    const LuaVar ending = description.GetField("whenFinished");
    SetWhenFinished(*this, ending ? ending : description.GetAt(4));
    ReadKeyOrEntry(description, "flipped", 5, flipped);
    SetPlayDuringStory(*this, KeyOrEntry(description, "playDuringStory", 6));
    if (const int index = KeyOrEntry(description, "playbackType", 7).ToEnumIndex(PlaybackTypeNames); index >= 0)
        playbackType = static_cast<PlaybackType>(index);

    description.Read("startFrame", startFrame);
    description.Read("endFrame", endFrame);
    SetFrozenFrames(description);
    onFinishedCallback = description.GetField("onFinishedCallback");
}

Animation::PlaybackType Animation::ParsePlaybackType(const utf8string& text)
{
    const auto found = std::find(PlaybackTypeNames.begin(), PlaybackTypeNames.end(), text);
    return found == PlaybackTypeNames.end() ? PlaybackType::Default
                                            : static_cast<PlaybackType>(found - PlaybackTypeNames.begin());
}

void Animation::SetFrozenFrames(const LuaVar& holder)
{
    const LuaVar list = holder.GetField("frozenFrames");
    if (!list.IsTable())
        return;

    frozenFrames.clear();
    for (const auto& [key, entry] : list)
    {
        if (const int frame = entry.Get("x", -1); frame >= 0)
            frozenFrames[frame] = {.hold = entry.Get("y", 0)};
    }
}

bool Animation::IsFrameHeld(int frame) const
{
    const auto found = frozenFrames.find(frame);
    return found != frozenFrames.end() && found->second.count != found->second.hold;
}

void Animation::IncFrozenCount(int frame)
{
    if (const auto found = frozenFrames.find(frame); found != frozenFrames.end() && found->second.hold > 0)
        ++found->second.count;
}

void Animation::ResetFrozenCount(int frame)
{
    if (const auto found = frozenFrames.find(frame); found != frozenFrames.end() && found->second.hold > 0)
        found->second.count = 0;
}
