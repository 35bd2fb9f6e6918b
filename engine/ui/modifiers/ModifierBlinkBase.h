#pragma once

#include "engine/scene/Easing.h"
#include "engine/scene/Modifier.h"

#include <list>

namespace QV
{

class GraphicsSettings;

/// The clock of a blink: it fades from a start value to an end value, holds, fades back and holds again.
/// One blink may drive any number of nodes in step.
class ModifierBlinkBase : public Modifier
{
public:
    static constexpr int Forever = -1;

    /// In ms; a negative time counts as 0. "In" is towards the end value.
    struct Times
    {
        int fadeIn = 0;
        int fadeOut = 0;
        int fadedIn = 0;
        int fadedOut = 0;
    };

    /// Another node that blinks along, held weakly. The blink is cancelled when the last of its nodes dies.
    void AddTarget(NodeArg node);

    /// The phase that is running keeps its length.
    void SetHoldTimes(int fadedInMs, int fadedOutMs);
    void SetPhaseElapsed(int ms);

    /// A blink whose four times are all 0 finishes at once.
    int Tick(int ms) override;
    void Finish() override;

protected:
    /// With loops of 0 or less it never ends. Without finishAtStart it takes one more fade, to the end value.
    ModifierBlinkBase(const Times& times, int loops, bool finishAtStart, Easing easing);

    /// 0 at the start value, 1 at the end value.
    float GetMix() const { return mix; }
    virtual void Write(GraphicsSettings& settings) const = 0;
    void ForgetNode(const GameNode* node) override;

private:
    enum class Phase
    {
        FadedOut,
        FadeIn,
        FadedIn,
        FadeOut,
    };

    int GetLength(Phase of) const;
    bool HasLength() const;
    bool HasReachedLimit() const { return fadeLimit > 0 && fadesDone >= fadeLimit; }
    void EnterNextPhase();
    float GetPhaseMix() const;
    void Show(float newMix);

    Times times;
    Easing easing;
    bool finishAtStart;
    std::int64_t fadeLimit;
    std::int64_t fadesDone = 0;
    Phase phase = Phase::FadedOut;
    int phaseLength = 0;
    std::int64_t phaseElapsed = 0;
    float mix = 0;
    std::list<ModifierTarget> extraTargets;
};

} // namespace QV
