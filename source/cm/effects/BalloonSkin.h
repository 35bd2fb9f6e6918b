#pragma once

#include "engine/core/geometry/Point.h"
#include "engine/core/text/utf8string.h"

#include <optional>

#include <array>

namespace QV
{
class BorderSprite;
}

enum class BalloonTipType
{
    None,
    Point,
    MediumPoint,
    LongPoint,
    Bubble,
    Custom,
};

/// The names that scripts use, in the order of the values.
inline constexpr std::array BalloonTipTypeNames = {"none", "point", "mediumPoint", "longPoint", "bubble", "custom"};

enum class BalloonTipSide
{
    Center,
    Left,
    Right,
};

/// How a balloon is dressed.
struct BalloonSkin
{
    BalloonTipType tipType = BalloonTipType::Point;
    BalloonTipSide tipSide = BalloonTipSide::Center;
    /// Moves the tip to the right.
    int tipShift = 0;
    /// "x" stands for "balloon_x:gamescene"; a name with a section is an image id. Empty keeps the sprite's image, or
    /// gives it "balloon:gamescene".
    QV::utf8string name = {};
    /// An image of "gamescene" that replaces the tips Point and Custom.
    QV::utf8string customTip = {};
};

struct BalloonShape
{
    int bodyHeight = 0;
    /// Where the tip ends, from the top left of the body.
    QV::PointF tipPoint;
};

/// Gives the sprite a balloon's image, borders and size, widened to hold the tip, and hangs its descendant "tip" below
/// it. Empty, with the tip left alone, when the tip has no image or a border or the inner size is 0.
std::optional<BalloonShape> ApplyBalloonSkin(QV::BorderSprite& sprite, int width, int height, const BalloonSkin& skin);
