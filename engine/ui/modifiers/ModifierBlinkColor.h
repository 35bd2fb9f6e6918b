#pragma once

#include "engine/core/Color.h"
#include "engine/ui/modifiers/ModifierBlinkBase.h"

namespace QV
{

/// Blinks the colour of its targets, linearly. Their alpha is left alone.
class ModifierBlinkColor : public ModifierBlinkBase
{
public:
    ModifierBlinkColor(const Color& startColor, const Color& endColor, int fadeInMs, int fadeOutMs, int fadedInMs,
                       int fadedOutMs, int loops, bool finishAtStart);

    /// Adds a target: this modifier has no client of its own.
    void SetClient(NodeArg node) override { AddTarget(node); }

protected:
    void Write(GraphicsSettings& settings) const override;

private:
    Color startColor;
    Color endColor;
};

std::shared_ptr<ModifierBlinkColor> CreateBlinkColorModifier(NodeArg node, const Color& startColor,
                                                             const Color& endColor, int fadeInMs, int fadeOutMs,
                                                             int fadedInMs = 0, int fadedOutMs = 0,
                                                             int loops = ModifierBlinkColor::Forever,
                                                             bool finishAtStart = true);

} // namespace QV
