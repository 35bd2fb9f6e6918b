#pragma once

#include "engine/scene/modifiers/ModifierFraction.h"

namespace QV
{

/// The value at `fraction` of the way between two numbers, points or colours.
template <class Value>
Value Mix(const Value& start, const Value& end, float fraction)
{
    // Rounding must not leave a finished tween a hair off its end value: the game compares alphas with 1.
    return fraction == 1 ? end : start + (end - start) * fraction;
}

inline RectF Mix(const RectF& start, const RectF& end, float fraction)
{
    const PointF corner = Mix(start.TopLeft(), end.TopLeft(), fraction);
    const PointF size = Mix(start.Size(), end.Size(), fraction);
    return {corner.x, corner.y, size.x, size.y};
}

/// Carries one property of a drawn node from a start value to an end value. A subclass says how the property is read
/// and written. Without a client it still runs its time, and GetValue can be read.
template <class Value>
class ModifierTween : public ModifierFraction
{
public:
    const Value& GetStart() const { return start; }
    void SetStart(const Value& value) { start = value; }
    const Value& GetEnd() const { return end; }
    void SetEnd(const Value& value) { end = value; }
    Value GetValue() const { return Mix(start, GetAbsoluteEnd(), GetFraction()); }

    /// A node that lacks the property leaves the tween without a client.
    void SetClient(NodeArg node) override
    {
        ModifierFraction::SetClient(node.Get() && CanAnimate(*node.Get()) ? node.Get() : nullptr);
    }

protected:
    ModifierTween(const Value& start, const Value& end, int durationMs, Easing easing = {}, int repeatCount = 1)
        : ModifierFraction(durationMs, repeatCount, easing), start(start), end(end)
    {
    }

    /// Read and Write only ever get a node that this accepted.
    virtual bool CanAnimate(GameNode& node) const { return node.GetGraphicsSettings() != nullptr; }
    virtual Value Read(GameNode& node) const = 0;
    virtual void Write(GameNode& node, const Value& value) const = 0;
    /// Overridden by the tweens that honour the option Relative.
    virtual Value GetAbsoluteEnd() const { return end; }

    bool InheritsClient() const override { return false; }

    void CaptureStartValue() override
    {
        if (const SmartPtr<GameNode> node = GetClient())
            start = Read(*node);
    }

    void Apply() override
    {
        if (const SmartPtr<GameNode> node = GetClient())
            Write(*node, GetValue());
    }

private:
    Value start;
    Value end;
};

} // namespace QV
