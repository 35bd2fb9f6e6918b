#include "engine/ui/modifiers/ModifierClipRect.h"

#include "engine/core/geometry/Fans.h"
#include "engine/ui/Sprite.h"

namespace QV
{

ModifierClipRect::ModifierClipRect(const RectF& endRect, int durationMs, Easing easing)
    : ModifierTween(RectF(), endRect, durationMs, easing)
{
    SetOption(FromCurrent);
}

bool ModifierClipRect::CanAnimate(GameNode& node) const
{
    return dynamic_cast<Sprite*>(&node) != nullptr;
}

RectF ModifierClipRect::Read(GameNode& node) const
{
    const auto shape = node.GetClipShape();
    return shape && shape->GetRect() ? *shape->GetRect() : RectF();
}

void ModifierClipRect::Write(GameNode& node, const RectF& value) const
{
    static_cast<Sprite&>(node).SetClipShape(value);
}

} // namespace QV
