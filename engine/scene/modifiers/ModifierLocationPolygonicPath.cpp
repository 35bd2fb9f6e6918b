#include "engine/scene/modifiers/ModifierLocationPolygonicPath.h"

#include "engine/core/Numeric.h"
#include "engine/core/geometry/PolygonF.h"
#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

namespace
{

// Shorter stretches count as no distance.
constexpr double Tolerance = 0.001;

PointF CornerAt(const PolygonF& path, int index)
{
    return path.CornerCount() > 0 ? path[path.WrapIndex(index)].position : PointF();
}

} // namespace

ModifierLocationPolygonicPath::ModifierLocationPolygonicPath(std::shared_ptr<PolygonF> path, int durationMs,
                                                             int repeatCount, Easing easing, int startIndex)
    : ModifierLocation(CornerAt(*path, startIndex), durationMs, repeatCount, easing), path(path),
      pathLength(path->Perimeter()), startIndex(startIndex), index(startIndex)
{
}

void ModifierLocationPolygonicPath::Apply()
{
    if (IsFinished())
        ApplyLocation(CornerAt(*path, path->CornerCount() - 1));
    else if (std::isfinite(pathLength))
        AdvanceTo(GetFraction() * pathLength);
}

void ModifierLocationPolygonicPath::OnCycleEnd(bool last)
{
    if (last)
        return;
    index = startIndex;
    reached = 0;
    edgeStart = 0;
}

void ModifierLocationPolygonicPath::AdvanceTo(double distance)
{
    while (distance - reached > Tolerance)
    {
        const PointF from = CornerAt(*path, index);
        const PointF to = CornerAt(*path, index + 1);
        const double length = Distance(from, to);
        if (edgeStart + length >= distance && length > Tolerance)
        {
            reached = distance;
            ApplyLocation(Mix(from, to, static_cast<float>((distance - edgeStart) / length)));
            return;
        }

        ++index;
        edgeStart += length;
        reached = edgeStart;
        ApplyLocation(to);
    }
}

} // namespace QV
