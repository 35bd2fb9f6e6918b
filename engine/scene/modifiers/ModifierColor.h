#pragma once

#include "engine/core/Color.h"
#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

/// Changes a node's drawing colour, from the one that it has when the step starts.
class ModifierColor : public ModifierTween<Color>
{
public:
    /// Without withAlpha the node's alpha is left alone.
    ModifierColor(const Color& endColor, int durationMs, bool withAlpha);

protected:
    Color Read(GameNode& node) const override;
    void Write(GameNode& node, const Color& value) const override;

private:
    bool withAlpha;
};

} // namespace QV
