#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/geometry/Point.h"
#include "engine/core/text/utf8string.h"

#include <array>

namespace QV
{
class GameNode;
}

class SpriteExt;

// The bouncing, glowing arrow that points the player at something. Its image is the global "hintArrowAnimation".

/// Where the arrow points.
enum class HintArrowDirection
{
    /// Down, at the top of the target.
    Automatic = -1,
    Up,
    Down,
    Left,
    Right,
};

/// The names that scripts use, from Up on.
inline constexpr std::array<const char*, 4> HintArrowDirectionNames = {"up", "down", "left", "right"};

/// The arrow stands in the restaurant's top layer; outside a restaurant, or with inTargetParent, beside the target. A
/// node in the target's "hintArrowParent" takes it over. Null when the target has no parent.
QV::SmartPtr<SpriteExt> CreateHintArrow(const QV::utf8string& name, HintArrowDirection direction, QV::GameNode& target,
                                        QV::PointF offset = {}, bool inTargetParent = false);
/// Ignores null.
void RemoveHintArrow(QV::GameNode* arrow, bool animated);
/// Where the arrow's tip lies, from the target's top left.
QV::PointF GetHintArrowOffset(HintArrowDirection direction, const QV::GameNode& target);
