#pragma once

#include "engine/scene/modifiers/ModifierLocation.h"

namespace QV
{

class PolygonF;

/// Moves a node along the edges of a polygon, at an even speed unless it is eased. It always finishes on the last
/// corner, even when a closed path has just led back to the first: scripts start their next step from there.
class ModifierLocationPolygonicPath : public ModifierLocation
{
public:
    /// The path needs at least one corner.
    ModifierLocationPolygonicPath(std::shared_ptr<PolygonF> path, int durationMs, int repeatCount, Easing easing,
                                  int startIndex = 0);

    float GetPathLength() const override { return static_cast<float>(pathLength); }

protected:
    void Apply() override;
    void OnCycleEnd(bool last) override;

private:
    void AdvanceTo(double distance);

    std::shared_ptr<PolygonF> path;
    double pathLength;
    /// Distances along the path: how far the node has come, and where its edge begins.
    double reached = 0;
    double edgeStart = 0;
    int startIndex;
    /// The corner at which that edge begins.
    int index;
};

} // namespace QV
