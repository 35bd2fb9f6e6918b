#pragma once

#include "engine/scene/Easing.h"
#include "engine/scene/Modifier.h"

namespace QV
{

/// The base of the modifiers that run for a set time. It turns the time into a fraction of the way from start to end,
/// shaped by an easing or by the script's "calcFraction", and may repeat. A subclass only overrides Apply.
class ModifierFraction : public Modifier
{
public:
    static constexpr int Forever = -1;

    explicit ModifierFraction(int durationMs = 0, int repeatCount = 1, Easing easing = {});

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;

    int Tick(int ms) override;
    /// Starts the step if need be, so that it has its start value, and applies the final fraction.
    void Finish() override;
    void EnsureClient() override;

    /// A repeat count of 0 is complete from the start, though it runs for ever, and so applies nothing.
    bool IsComplete() const;
    float GetFraction() const { return fraction; }
    /// The length of one cycle.
    int GetDuration() const { return duration; }
    /// The time into the current cycle.
    int GetElapsed() const { return elapsed; }
    void SetElapsed(int ms) { elapsed = ms; }
    void SetRepeatCount(int count) { repeatCount = count; }
    /// Every second cycle runs backwards.
    void SetAlternate(bool value) { alternate = value; }
    void SetEasing(Easing value) { easing = value; }
    void SetCalcFraction(const LuaVar& function);

protected:
    /// Shows the current fraction on the client: after each tick while running, and when the step finishes.
    virtual void Apply() {}
    /// One tick may end several cycles.
    virtual void OnCycleEnd(bool /*last*/) {}
    /// Whether it borrows an enclosing group's client when it has none.
    virtual bool InheritsClient() const { return true; }
    /// For the options FromCurrent, SyncToCurrent and ScaleDurationByDistance, in that order.
    virtual void CaptureStartValue() {}
    virtual void SyncToCurrentValue() {}
    virtual float GetRemainingDistance() const { return 1; }

private:
    /// Gives the time left over once the last cycle has ended, else Running.
    int AdvanceCycles(int ms);
    void UpdateFraction();

    int duration;
    int elapsed = 0;
    int repeatCount;
    int cycle = 0;
    float fraction = 0;
    Easing easing;
    bool alternate = false;
    /// Cleared once a lookup found no "calcFraction".
    bool calcFractionEnabled = true;
};

} // namespace QV
