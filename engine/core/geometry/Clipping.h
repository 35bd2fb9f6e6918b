#pragma once

#include "engine/core/geometry/Fans.h"
#include "engine/core/geometry/Quad.h"

// Cuts drawn geometry to a clip shape. `attributes` (Corner::Attributes) says what is interpolated at new corners.
// Results keep their memory, so reuse one from draw to draw. A result must not be one of the inputs.

namespace QV
{

/// What is left to draw: one quad, or else polygons of at least three corners.
struct ClipResult
{
    std::optional<Quad> quad;
    FanList<Corner> polygons;

    bool IsEmpty() const { return !quad && polygons.empty(); }

    void Clear()
    {
        quad.reset();
        polygons.Clear();
    }
};

void ClipQuad(const Quad& quad, const Fans_t& clip, ClipResult& result, int attributes);

/// Clips the first polygon of `source`.
void ClipQuadPolygon(const ClipResult& source, const Fans_t& clip, ClipResult& result, int attributes);

/// Clips every polygon of `source`.
void ClipFans(const FanList<Corner>& source, const Fans_t& clip, FanList<Corner>& result, int attributes);

/// The area that two shapes have in common.
void IntersectFans(const Fans_t& a, const Fans_t& b, Fans_t& result);

} // namespace QV
