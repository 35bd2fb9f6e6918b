#include "engine/scene/modifiers/ModifierLocationWave.h"

#include "engine/scene/modifiers/ModifierTween.h"

#include <algorithm>
#include <cmath>

namespace QV
{

ModifierLocationWave::ModifierLocationWave(PointF centre, PointF amplitude, PointF angle, int amplitudeDurationMs,
                                           int angleDurationMs, int repeatCount)
    : ModifierLocation(centre, std::max(amplitudeDurationMs, angleDurationMs), repeatCount, Easing::Linear),
      amplitude{amplitude.x, amplitude.y, amplitudeDurationMs}, angle{angle.x, angle.y, angleDurationMs}
{
}

ModifierLocationWave::Ptr ModifierLocationWave::Create(NodeArg node, float centreX, PointF amplitude, PointF angle,
                                                       int amplitudeDurationMs, int angleDurationMs, int repeatCount)
{
    Ptr wave = MakeModifier<ModifierLocationWave>(node, PointF(centreX, 0), amplitude, angle, amplitudeDurationMs,
                                                  angleDurationMs, repeatCount);
    wave->SetAxes(OnlyX);
    return wave;
}

ModifierLocationWave::Ptr ModifierLocationWave::CreateVertical(NodeArg node, float centreY, PointF amplitude,
                                                               PointF angle, int amplitudeDurationMs,
                                                               int angleDurationMs, int repeatCount)
{
    Ptr wave = MakeModifier<ModifierLocationWave>(node, PointF(0, centreY), amplitude, angle, amplitudeDurationMs,
                                                  angleDurationMs, repeatCount);
    wave->SetAxes(OnlyY);
    return wave;
}

float ModifierLocationWave::Ramp::At(int ms) const
{
    return ms < duration ? Mix(start, end, static_cast<float>(ms) / static_cast<float>(duration)) : end;
}

void ModifierLocationWave::Apply()
{
    const float radians = angle.At(GetElapsed());
    ApplyLocation(GetStart() + PointF(std::cos(radians), std::sin(radians)) * amplitude.At(GetElapsed()));
}

} // namespace QV
