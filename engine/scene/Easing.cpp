#include "engine/scene/Easing.h"

#include "engine/core/Numeric.h"

namespace QV
{
namespace
{

float Identity(float t)
{
    return t;
}

float Square(float t)
{
    return t * t;
}

float Zero(float /*t*/)
{
    return 0;
}

constexpr auto Back = EaseBackShape;

struct Curves
{
    const char* name;
    float (*in)(float);
    float (*out)(float);
};

constexpr Curves curvesByKind[] = {
    {"linear", Identity, Identity},      {"easeInOut", Square, Square},       {"easeIn", Zero, Identity},
    {"easeOut", Identity, Zero},         {"bounceBack", Back, Identity},      {"overshoot", Identity, Back},
    {"bounceBackOvershoot", Back, Back}, {"bounceBackEaseOut", Back, Square}, {"easeInOvershoot", Square, Back},
};

} // namespace

float Easing::Apply(float t) const
{
    // The blend gives t as well, but with a rounding error that shows when a counter truncates it.
    if (kind == Linear)
        return t;

    const Curves& curves = curvesByKind[kind];
    return curves.in(t) * (1 - t) + (1 - curves.out(1 - t)) * t;
}

const char* Easing::GetName() const
{
    return curvesByKind[kind].name;
}

} // namespace QV
