#include "engine/ui/modifiers/ModifierBlink.h"

#include "engine/graphics/GraphicsSettings.h"

#include <cmath>

namespace QV
{

ModifierBlink::ModifierBlink(float startAlpha, float endAlpha, int fadeInMs, int fadeOutMs, int fadedInMs,
                             int fadedOutMs, int loops, bool finishAtStart, Easing easing)
    : ModifierBlinkBase({fadeInMs, fadeOutMs, fadedInMs, fadedOutMs}, loops, finishAtStart, easing),
      startAlpha(startAlpha), endAlpha(endAlpha)
{
}

std::shared_ptr<ModifierBlink> ModifierBlink::Create(NodeArg node, float startAlpha, float endAlpha, int fadeInMs,
                                                     int fadeOutMs, int fadedInMs, int fadedOutMs, int loops,
                                                     bool finishAtStart, Easing easing)
{
    return MakeModifier<ModifierBlink>(node, startAlpha, endAlpha, fadeInMs, fadeOutMs, fadedInMs, fadedOutMs, loops,
                                       finishAtStart, easing);
}

float ModifierBlink::GetCurrentAlpha() const
{
    return std::lerp(startAlpha, endAlpha, GetMix());
}

void ModifierBlink::Write(GraphicsSettings& settings) const
{
    settings.SetAlpha(GetCurrentAlpha());
}

} // namespace QV
