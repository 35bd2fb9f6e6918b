#pragma once

#include "engine/core/Color.h"
#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

/// Changes the colour of one font layer of a label, from the one that it has when the step starts. Its alpha stays.
class ModifierLayerColor : public ModifierTween<Color>
{
public:
    ModifierLayerColor(const Color& endColor, int layer, int durationMs, Easing easing = {});

protected:
    bool CanAnimate(GameNode& node) const override;
    Color Read(GameNode& node) const override;
    void Write(GameNode& node, const Color& value) const override;

private:
    int layer;
};

} // namespace QV
