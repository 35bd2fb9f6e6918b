#pragma once

#include <optional>

namespace QV
{
class LuaVar;
}

class Animation;

/// How scripts read and write a clip's fields, on the clip itself and on a task that plays one.
namespace ClipProperties
{

/// Anything but a number is endless.
void SetCycles(Animation& clip, const QV::LuaVar& value);
/// A number or "calculate"; anything else is the sprite's own.
void SetFrameTime(Animation& clip, const QV::LuaVar& value);

const char* GetWhenFinished(const Animation& clip);
/// An unknown name changes nothing.
void SetWhenFinished(Animation& clip, const QV::LuaVar& value);

/// Nil stands for "the level decides".
std::optional<bool> GetPlayDuringStory(const Animation& clip);
void SetPlayDuringStory(Animation& clip, const QV::LuaVar& value);

} // namespace ClipProperties
