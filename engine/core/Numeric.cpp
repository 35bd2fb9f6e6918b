#include "engine/core/Numeric.h"

#include <algorithm>
#include <cstdint>

namespace QV
{

int PositiveModulo(int a, int b)
{
    if (b == 0)
        return 0;

    // In 64 bits, because the smallest int divided by -1 overflows.
    const auto remainder = static_cast<int>(std::int64_t{a} % b);
    return remainder != 0 && (remainder < 0) != (b < 0) ? remainder + b : remainder;
}

float PositiveFmod(float a, float b)
{
    if (b == 0)
        return 0;

    const float remainder = std::fmod(a, b);
    const float wrapped = remainder != 0 && (remainder < 0) != (b < 0) ? remainder + b : remainder;
    // A tiny remainder of the wrong sign rounds to b itself.
    return wrapped == b ? 0 : wrapped;
}

float Distance(float x1, float y1, float x2, float y2)
{
    return Distance({x1, y1}, {x2, y2});
}

float Distance(const PointF& a, const PointF& b)
{
    return (b - a).Length();
}

float ProjectPointOnSegment(const PointF& point, const PointF& a, const PointF& b, PointF* nearest)
{
    const float pastStart = (point - a).Dot(b - a);
    const float beforeEnd = (point - b).Dot(a - b);

    if (nearest)
        *nearest = pastStart <= 0 ? a : beforeEnd <= 0 ? b : a + (b - a) * (pastStart / (pastStart + beforeEnd));
    if (pastStart < 0)
        return pastStart;
    return beforeEnd < 0 ? -beforeEnd : 0;
}

bool AccelerateTowards(int ms, float& value, float target, float& speed, float maxSpeed, float acceleration,
                       float deceleration, bool bothWays)
{
    const auto overStep = [ms](float perSecond) { return static_cast<float>(ms) * perSecond / 1000; };
    const bool wasBelow = value < target;
    const float brakingDistance = speed * speed / (2 * deceleration);

    if (brakingDistance > std::abs(target - value))
        speed -= std::copysign(std::min(overStep(deceleration), std::abs(speed)), speed);
    else if (wasBelow)
        speed = std::min(speed + overStep(acceleration), maxSpeed);
    else if (bothWays)
        speed = std::max(speed - overStep(acceleration), -maxSpeed);

    value += overStep(speed);
    if ((value < target) != wasBelow)
    {
        value = target;
        speed = 0;
    }
    return wasBelow;
}

float EaseBackShape(float t)
{
    return t * (3 * t * t - t * t * t - 2 * t - 1);
}

} // namespace QV
