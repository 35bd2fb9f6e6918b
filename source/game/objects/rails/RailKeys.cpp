#include "source/game/objects/rails/RailKeys.h"

#include "engine/core/Rand.h"

#include <algorithm>

using namespace QV;

LuaVar FindRailKey(LuaVar table, std::string_view key)
{
    for (auto dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.'))
    {
        if (const LuaVar inner = table.GetField(key.substr(0, dot)))
            table = inner;
        key.remove_prefix(dot + 1);
    }
    return table.GetField(key);
}

Animation MakeRailClip(const LuaVar& description, const utf8string& prefix, const utf8string& defaultName,
                       int defaultCycles)
{
    const utf8string key = prefix + "Animation";
    const int cycles = description.Get(key + "Cycles", defaultCycles);
    // Not through FindRailKey, which would take the object's position for a missing range.
    const LuaVar range = description.GetField(key + "Range");

    Animation clip(description.Get(key + "Name", defaultName), cycles == 0 ? Animation::Endless : cycles,
                   description.Get(key + "FrameTime", Animation::DefaultFrameTime), Animation::WhenFinished::Stay,
                   Animation::ParsePlaybackType(description.Get(key + "Playback", "")), false,
                   Animation::PlayDuringStory::Undetermined, range.Get("x", 1), range.Get("y", Animation::WholeImage));

    if (const LuaVar frozenFrames = description.GetField(key + "FrozenFrames"))
    {
        const LuaVar holder = description.NewTable();
        holder.SetField("frozenFrames", frozenFrames);
        clip.SetFrozenFrames(holder);
    }
    return clip;
}

void RailDelay::Read(const LuaVar& description, const char* minKey, const char* maxKey)
{
    description.Read(minKey, min);
    description.Read(maxKey, max);
    // A wait of a negative time would never end.
    max = std::max(0.0f, max);
    min = std::max(0.0f, std::min(min, max));
}

float RailDelay::Draw() const
{
    return GetRandom().NextFloat() * (max - min) + min;
}

void RailMoveParams::Read(const LuaVar& description, const utf8string& prefix)
{
    description.Read(prefix + "FlySpeed", flySpeed);
    description.Read(prefix + "FlyCurve", flyCurve);
    description.Read(prefix + "FlyFloor", flyFloor);
    description.Read(prefix + "WalkSpeed", walkSpeed);
    description.Read(prefix + "TeleportDelay", teleportDelay);
}

void RailOccasionalSound::Read(const LuaVar& description, const utf8string& prefix)
{
    const utf8string key = prefix + "OccasionalSound";
    description.Read(key, id);
    description.Read(key + "Enabled", enabled);
    delay.Read(description, (key + "MinDelay").c_str(), (key + "MaxDelay").c_str());
}

void RailFlyClips::Read(const LuaVar& description, const utf8string& defaultName)
{
    preFly = MakeRailClip(description, "preFly", defaultName, 1);
    fly = MakeRailClip(description, "fly", defaultName, Animation::Endless);
    postFly = MakeRailClip(description, "postFly", defaultName, 1);
}
