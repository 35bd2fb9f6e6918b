#pragma once

#include "engine/core/Lockable.h"

#include <cstdint>
#include <vector>

namespace QV
{

/// A vertex as the drawing context writes it.
struct BatchVertex
{
    float x; ///< In pixels of the target.
    float y;
    uint32_t color; ///< Packed ARGB.
    float u;
    float v;
};

/// A fixed amount of client memory that a frame's geometry is appended to. A discarding lock empties it.
template <typename Element>
class GeometryBuffer : public Lockable
{
public:
    explicit GeometryBuffer(int capacity) : elements(static_cast<size_t>(capacity)) {}

    int GetCapacity() const { return static_cast<int>(elements.size()); }
    int GetUsed() const { return used; }
    /// Null outside a lock.
    Element* GetData() { return IsLocked() ? elements.data() : nullptr; }

    /// Takes the next elements and returns the index of the first. The caller has checked that there is room.
    int Append(int count)
    {
        const int first = used;
        used += count;
        return first;
    }

protected:
    bool OnLock(int flags) override
    {
        if ((flags & Discard) != 0)
        {
            used = 0;
        }
        return true;
    }

private:
    std::vector<Element> elements;
    int used = 0;
};

using VertexBuffer = GeometryBuffer<BatchVertex>;
using IndexBuffer = GeometryBuffer<uint16_t>;

} // namespace QV
