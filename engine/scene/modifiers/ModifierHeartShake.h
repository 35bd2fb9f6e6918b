#pragma once

#include "engine/scene/modifiers/ModifierLocationLine.h"

namespace QV
{

/// Beats a node sideways around a base position: base, base + amplitude, base, base - amplitude, each for one period.
class ModifierHeartShake : public ModifierLocationLine
{
public:
    ModifierHeartShake(float amplitude, int periodMs, int durationMs, Easing easing = {});

    /// Around the position that the node has now, writing x only.
    static std::shared_ptr<ModifierHeartShake> Create(NodeArg node, float amplitude, int periodMs, int durationMs);

    void SetBasePosition(float x, float y) { base = {x, y}; }
    int Tick(int ms) override;

private:
    PointF base;
    float amplitude;
    int period;
    int shakeElapsed = 0;
    std::size_t shakePhase = 0;
};

} // namespace QV
