#pragma once

#include "engine/scene/Easing.h"
#include "engine/scene/Modifier.h"

namespace QV
{

/// Turns a drawn node. Angles are in radians.
class ModifierRotation : public Modifier
{
public:
    static constexpr int Forever = -1;

    /// A spin: one full turn every durationMs, for ever.
    ModifierRotation(int durationMs, bool clockwise, float startAngle, Easing easing);
    /// From the angle that the client has when the step starts; a relative end is added to that.
    ModifierRotation(float endAngle, int durationMs, bool relative, Easing easing);
    ModifierRotation(float startAngle, float endAngle, int durationMs, Easing easing);

    void SetRepeatCount(int count) { repeatCount = count; }

    /// A node without drawing settings leaves it without a client.
    void SetClient(NodeArg node) override;
    void EnsureClient() override;
    int Tick(int ms) override;
    void Finish() override;

protected:
    virtual float GetFromAngle() const { return startAngle; }
    virtual float GetToAngle() const;
    /// The place between the two angles after that many cycles, from 0 up to 2.
    virtual float ShapeProgress(float cycles) const;

    bool HasLimitedRun() const { return repeatCount > 0; }
    /// From 0 to 1 over all cycles of a limited run.
    float GetRunProgress() const;

private:
    std::int64_t GetRunLength() const { return std::int64_t{duration} * repeatCount; }
    void Write(float angle) const;

    float startAngle;
    float endAngle;
    std::int64_t elapsed = 0;
    int duration;
    int repeatCount = 1;
    Easing easing;
};

std::shared_ptr<ModifierRotation> CreateModifierRotation(NodeArg node, float endAngle, int durationMs,
                                                         bool relative = false, Easing easing = {});
std::shared_ptr<ModifierRotation> CreateModifierSpin(NodeArg node, int durationMs, bool clockwise, float startAngle = 0,
                                                     Easing easing = {});

} // namespace QV
