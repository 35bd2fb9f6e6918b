#pragma once

#include <algorithm>
#include <limits>

namespace QV
{

/// A box given by its four edges. It starts empty, inside out, so that a union with real bounds gives those bounds.
struct Bounds
{
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::lowest();

    bool IsEmpty() const { return left > right || top > bottom; }
    float GetWidth() const { return IsEmpty() ? 0 : right - left; }
    float GetHeight() const { return IsEmpty() ? 0 : bottom - top; }

    void Include(float x, float y) { Include({x, y, x, y}); }

    void Include(const Bounds& other)
    {
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }

    bool operator==(const Bounds&) const = default;
};

} // namespace QV
