#pragma once

#include "engine/core/geometry/Point.h"

#include <optional>
#include <string_view>

namespace QV
{

/// The point of a rectangle by which a node is attached: one of nine named points, or a custom one.
struct Anchor
{
    enum Type
    {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
        Custom,
    };

    Type type = TopLeft;
    /// The custom point, or the named point as last resolved.
    float x = 0;
    float y = 0;
    /// Makes named points whole numbers, which keeps pictures sharp.
    bool roundDown = true;

    constexpr Anchor() = default;
    constexpr Anchor(Type type) : type(type) {}
    constexpr Anchor(float x, float y) : type(Custom), x(x), y(y) {}
    constexpr explicit Anchor(const PointF& point) : Anchor(point.x, point.y) {}

    /// "topLeft" to "bottomRight", exactly.
    static std::optional<Type> TypeFromName(std::string_view name);
    /// Empty for a custom anchor.
    const char* GetName() const;

    bool IsCustom() const { return type == Custom; }
    PointF GetPoint() const { return {x, y}; }

    /// Works out the point in a rectangle of this size, keeps it and returns it.
    PointF Resolve(float width, float height);

    /// Named anchors are equal by their type alone.
    bool operator==(const Anchor& other) const
    {
        return type == other.type && (!IsCustom() || GetPoint() == other.GetPoint());
    }
};

} // namespace QV
