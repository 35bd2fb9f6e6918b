#pragma once

#include "engine/scene/Modifier.h"

namespace QV
{
class Sprite;
}

/// A spinning coin that flies on an arc from one node to another, with a tail of particles, and vanishes on landing.
struct CoinFlight
{
    /// The coin's sprite keys, with "setup.theFrameTime", "startOffset", "startEffect" and "tailEffect" or
    /// "tailEffects".
    QV::LuaVar description;
    /// Counts from 1 into "tailEffects".
    int tailEffectIndex = 0;
    /// The script global "isPhone" turns every tail off.
    bool withTail = true;
    int durationMs = 0;
    /// The arc bows upwards by half of it.
    float height = 0;

    float startScale = 1;
    float midScale = 1;
    float endScale = 1;
    int scaleUpMs = 0;
    int scaleDownMs = 0;

    /// Adds the flight's steps to `start`. The coin becomes a sibling of the target, and nothing flies to a target
    /// that has no parent.
    void Launch(QV::Modifier& start, QV::Sprite& origin, QV::GameNode& target) const;
};
