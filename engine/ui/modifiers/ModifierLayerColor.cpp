#include "engine/ui/modifiers/ModifierLayerColor.h"

#include "engine/ui/Label.h"

namespace QV
{

ModifierLayerColor::ModifierLayerColor(const Color& endColor, int layer, int durationMs, Easing easing)
    : ModifierTween(Color::White, endColor, durationMs, easing), layer(layer)
{
    SetOption(FromCurrent);
}

bool ModifierLayerColor::CanAnimate(GameNode& node) const
{
    return dynamic_cast<Label*>(&node) != nullptr;
}

Color ModifierLayerColor::Read(GameNode& node) const
{
    return static_cast<Label&>(node).GetLayerColor(layer);
}

void ModifierLayerColor::Write(GameNode& node, const Color& value) const
{
    static_cast<Label&>(node).SetLayerColor(value, layer);
}

} // namespace QV
