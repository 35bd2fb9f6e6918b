#include "engine/scene/modifiers/ModifierColor.h"

#include "engine/graphics/GraphicsSettings.h"

namespace QV
{

ModifierColor::ModifierColor(const Color& endColor, int durationMs, bool withAlpha)
    : ModifierTween(Color::White, endColor, durationMs), withAlpha(withAlpha)
{
    SetOption(FromCurrent);
}

Color ModifierColor::Read(GameNode& node) const
{
    return node.GetGraphicsSettings()->GetColor();
}

void ModifierColor::Write(GameNode& node, const Color& value) const
{
    if (withAlpha)
        node.GetGraphicsSettings()->SetColor(value);
    else
        node.GetGraphicsSettings()->SetColorRGB(value);
}

} // namespace QV
