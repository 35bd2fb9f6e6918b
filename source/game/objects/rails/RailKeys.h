#pragma once

#include "source/cm/world/sprite/Animation.h"

#include <string_view>

// How objects on rails, their waypoints and their transitions read their descriptions.

/// The value under a key such as "backstage.x". A part before a "." that is missing leaves the search in the enclosing
/// table: level data relies on that for a position that defaults to the object's own.
QV::LuaVar FindRailKey(QV::LuaVar table, std::string_view key);

/// The clip of the keys "<prefix>AnimationName", "...Range", "...Cycles", "...FrameTime", "...Playback" and
/// "...FrozenFrames". One without a name is never played.
Animation MakeRailClip(const QV::LuaVar& description, const QV::utf8string& prefix, const QV::utf8string& defaultName,
                       int defaultCycles);

/// A span of time, in ms, from which waits are drawn.
struct RailDelay
{
    void Read(const QV::LuaVar& description, const char* minKey, const char* maxKey);
    float Draw() const;

    float min = 0;
    float max = 0;
};

/// How an object travels between two waypoints. Its keys are a prefix and "FlySpeed", "FlyCurve" and so on.
struct RailMoveParams
{
    void Read(const QV::LuaVar& description, const QV::utf8string& prefix);

    float flySpeed = 56;
    float flyCurve = 180;
    int flyFloor = 9999;
    float walkSpeed = 150;
    float teleportDelay = 1000;
};

/// How an object stays at a waypoint.
struct RailIdleParams
{
    float floor = 9999;
    /// See FlyToTask::SetPrediction.
    QV::utf8string direction;
    RailDelay duration;
};

/// A sound that comes now and then. Its keys are a prefix and "OccasionalSound", "OccasionalSoundEnabled" and so on.
struct RailOccasionalSound
{
    void Read(const QV::LuaVar& description, const QV::utf8string& prefix);

    bool enabled = false;
    QV::utf8string id = {};
    RailDelay delay{8000, 10000};
};

/// The clips of a flight: the take-off, the flight itself and the landing.
struct RailFlyClips
{
    void Read(const QV::LuaVar& description, const QV::utf8string& defaultName);

    Animation preFly;
    Animation fly;
    Animation postFly;
};
