#include "engine/ui/modifiers/ModifierBlinkColor.h"

#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

ModifierBlinkColor::ModifierBlinkColor(const Color& startColor, const Color& endColor, int fadeInMs, int fadeOutMs,
                                       int fadedInMs, int fadedOutMs, int loops, bool finishAtStart)
    : ModifierBlinkBase({fadeInMs, fadeOutMs, fadedInMs, fadedOutMs}, loops, finishAtStart, Easing::Linear),
      startColor(startColor), endColor(endColor)
{
}

void ModifierBlinkColor::Write(GraphicsSettings& settings) const
{
    settings.SetColorRGB(Mix(startColor, endColor, GetMix()));
}

std::shared_ptr<ModifierBlinkColor> CreateBlinkColorModifier(NodeArg node, const Color& startColor,
                                                             const Color& endColor, int fadeInMs, int fadeOutMs,
                                                             int fadedInMs, int fadedOutMs, int loops,
                                                             bool finishAtStart)
{
    return MakeModifier<ModifierBlinkColor>(node, startColor, endColor, fadeInMs, fadeOutMs, fadedInMs, fadedOutMs,
                                            loops, finishAtStart);
}

} // namespace QV
