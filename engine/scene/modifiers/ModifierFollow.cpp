#include "engine/scene/modifiers/ModifierFollow.h"

#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

ModifierFollow::ModifierFollow(NodeArg followed, PointF start, PointF startOffset, PointF targetOffset,
                               PointF approachOffset, int durationMs, Easing easing)
    : ModifierLocation(start, durationMs, 1, easing), followed(followed.Get()), hasFollowed(followed.Get() != nullptr),
      startOffset(startOffset), targetOffset(targetOffset), approachOffset(approachOffset)
{
}

ModifierFollow::ModifierFollow(NodeArg followed, PointF startOffset, PointF targetOffset, PointF approachOffset,
                               int durationMs, Easing easing)
    : ModifierFollow(followed, {}, startOffset, targetOffset, approachOffset, durationMs, easing)
{
    SetOption(FromCurrent);
}

ModifierFollow::Ptr ModifierFollow::Create(NodeArg node, NodeArg followed, PointF start, PointF startOffset,
                                           PointF targetOffset, PointF approachOffset, int durationMs, Easing easing)
{
    return MakeModifier<ModifierFollow>(node, followed, start, startOffset, targetOffset, approachOffset, durationMs,
                                        easing);
}

ModifierFollow::Ptr ModifierFollow::CreateDrop(NodeArg node, PointF end, float height, int durationMs, Easing easing)
{
    return Create(node, nullptr, end - PointF(0, height), {}, end, {}, durationMs, easing);
}

ModifierFollow::Ptr CreateArcFollow(NodeArg node, float height, NodeArg target, int durationMs, Easing easing)
{
    const PointF lift(0, -height);
    return MakeModifier<ModifierFollow>(node, target, lift, PointF(), lift, durationMs, easing);
}

PointF ModifierFollow::GetTarget(float progress) const
{
    const GameNode* node = followed.Get();
    return (node ? node->GetScreenLocation() : PointF()) + targetOffset + approachOffset * (1 - progress);
}

void ModifierFollow::Apply()
{
    const SmartPtr<GameNode> node = GetClient();
    if (!node || !node->GetParent())
        return;

    const float progress = GetFraction();
    const PointF target = GetTarget(progress);
    const PointF place = IsFinished() ? target : Mix(GetStart() + startOffset * progress, target, progress);
    ApplyLocation(hasFollowed ? node->GetParent()->ToNodeLocal(place.x, place.y) : place);
}

} // namespace QV
