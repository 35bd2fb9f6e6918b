#pragma once

#include "engine/core/Color.h"
#include "engine/core/geometry/Rectangle.h"

namespace QV
{

/// A corner of a quad or polygon: a position with its colour and texture coordinates.
struct Corner
{
    /// Selects the parts that are copied, or kept right by clipping.
    enum Attributes
    {
        X = 0x01,
        Y = 0x02,
        Rgb = 0x04,
        Alpha = 0x08,
        U = 0x10,
        V = 0x20,
        Colors = Rgb | Alpha,
        TexCoords = U | V,
        ColorsAndTexCoords = Colors | TexCoords,
    };

    PointF position;
    Color color;
    float u = 0;
    float v = 0;

    constexpr Corner() = default;
    constexpr explicit Corner(const PointF& position, const Color& color = {}, float u = 0, float v = 0)
        : position(position), color(color), u(u), v(v)
    {
    }

    bool operator==(const Corner&) const = default;

    void CopySelected(const Corner& source, int attributes);

    /// Takes texture coordinates of the unit square into a rectangle of the texture.
    void MapTexture(const RectF& rect, bool flipU, bool flipV)
    {
        u = rect.x + rect.width * (flipU ? 1 - u : u);
        v = rect.y + rect.height * (flipV ? 1 - v : v);
    }
};

} // namespace QV
