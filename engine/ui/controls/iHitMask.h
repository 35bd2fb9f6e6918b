#pragma once

#include "engine/core/geometry/Point.h"

#include <memory>

namespace QV
{

class ImageFrame;
class LuaState;
class LuaVar;
class Mask;

/// Mixed into a clickable node to give it a pixel-exact hit area.
/// Setup, Reset and Serialize have the node's signatures, so one override serves both bases.
class iHitMask
{
public:
    enum class PixelTest
    {
        Miss,
        Hit,
        NoMask,
    };

    static constexpr float NoThreshold = -1;

    explicit iHitMask(float threshold = NoThreshold) : hitMaskThreshold(threshold) {}
    virtual ~iHitMask() = default;

    /// Adds "hitMaskThreshold" to the Lua class of that name, which must exist.
    static void RegisterLua(LuaState* state, const char* className);

    /// Reads "hitMask" (a mask or a resource id) and "hitMaskFrame".
    virtual void Setup(const LuaVar& description);
    virtual void Reset();
    virtual void Serialize(LuaVar& table) const;

    /// Points are in pixels of one frame of the mask. Everything outside that frame is a miss.
    virtual PixelTest TestPixel(const PointI& point) const;
    /// False without a mask.
    virtual bool IsHit(const PointF& point) const { return TestPoint(point) == PixelTest::Hit; }
    PixelTest TestPoint(const PointF& point) const;

    /// The picture that a mask for this node would be made from.
    virtual std::shared_ptr<ImageFrame> GetMaskSourceFrame() const = 0;
    const std::shared_ptr<Mask>& GetMask() const { return mask; }
    /// Goes back to the mask's first frame.
    virtual void SetMask(const std::shared_ptr<Mask>& newMask);

private:
    std::shared_ptr<Mask> mask;
    int hitMaskFrame = 0;
    /// Only kept for scripts: a mask's pixels are decided by its resource when it is loaded.
    float hitMaskThreshold;
};

} // namespace QV
