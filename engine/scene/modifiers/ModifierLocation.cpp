#include "engine/scene/modifiers/ModifierLocation.h"

namespace QV
{

namespace
{

void WritePosition(GameNode& node, PointF position, Axes axes)
{
    if (axes.x)
        node.SetX(position.x);
    if (axes.y)
        node.SetY(position.y);
}

void WriteSize(GameNode& node, PointF size, Axes axes)
{
    if (axes.x)
        node.SetWidth(size.x);
    if (axes.y)
        node.SetHeight(size.y);
}

} // namespace

ModifierLocation::ModifierLocation(PointF start, int durationMs, int repeatCount, Easing easing)
    : ModifierFraction(durationMs, repeatCount, easing), start(start), writer(WritePosition)
{
}

void ModifierLocation::AnimateSize()
{
    writer = WriteSize;
}

void ModifierLocation::CaptureStartValue()
{
    if (const SmartPtr<GameNode> node = GetClient())
        start = GetCurrentLocation(*node);
}

float ModifierLocation::GetDistanceFromStart(PointF point) const
{
    const PointF way = point - start;
    return PointF(axes.x ? way.x : 0, axes.y ? way.y : 0).Length();
}

void ModifierLocation::ApplyLocation(PointF position) const
{
    if (const SmartPtr<GameNode> node = GetClient())
        writer(*node, position, axes);
}

} // namespace QV
