#pragma once

#include "engine/ui/modifiers/ModifierBlinkBase.h"

namespace QV
{

/// Blinks the alpha of its client and of the nodes given to AddTarget. Without any, others can follow GetCurrentAlpha.
class ModifierBlink : public ModifierBlinkBase
{
public:
    ModifierBlink(float startAlpha, float endAlpha, int fadeInMs, int fadeOutMs, int fadedInMs, int fadedOutMs,
                  int loops, bool finishAtStart, Easing easing);

    static std::shared_ptr<ModifierBlink> Create(NodeArg node, float startAlpha, float endAlpha, int fadeInMs,
                                                 int fadeOutMs, int fadedInMs = 0, int fadedOutMs = 0,
                                                 int loops = Forever, bool finishAtStart = true,
                                                 Easing easing = Easing::EaseInOut);

    float GetCurrentAlpha() const;

protected:
    void Write(GraphicsSettings& settings) const override;

private:
    float startAlpha;
    float endAlpha;
};

} // namespace QV
