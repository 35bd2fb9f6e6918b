#include "engine/ui/modifiers/ModifierBlinkBase.h"

#include <algorithm>

namespace QV
{

ModifierBlinkBase::ModifierBlinkBase(const Times& times, int loops, bool finishAtStart, Easing easing)
    : times(times), easing(easing), finishAtStart(finishAtStart),
      fadeLimit(loops > 0 ? 2 * std::int64_t{loops} + (finishAtStart ? 0 : 1) : Forever)
{
}

void ModifierBlinkBase::AddTarget(NodeArg node)
{
    const auto isNode = [&](const ModifierTarget& target) { return target.Is(node.Get()); };
    if (node.Get() && std::ranges::none_of(extraTargets, isNode))
        extraTargets.emplace_back(*this, node.Get());
}

void ModifierBlinkBase::SetHoldTimes(int fadedInMs, int fadedOutMs)
{
    times.fadedIn = fadedInMs;
    times.fadedOut = fadedOutMs;
}

void ModifierBlinkBase::SetPhaseElapsed(int ms)
{
    phaseElapsed = std::max(ms, 0);
}

int ModifierBlinkBase::Tick(int ms)
{
    if (!HasLength())
    {
        Finish();
        return ms;
    }

    phaseElapsed += ms;
    while (phaseElapsed >= phaseLength && !HasReachedLimit())
        EnterNextPhase();

    if (HasReachedLimit())
    {
        Finish();
        return static_cast<int>(std::min<std::int64_t>(phaseElapsed, ms));
    }
    Show(GetPhaseMix());
    return Running;
}

void ModifierBlinkBase::Finish()
{
    EnsureStarted();
    Modifier::Finish();
    Show(finishAtStart ? 0 : 1);
}

void ModifierBlinkBase::ForgetNode(const GameNode* node)
{
    const bool wasTarget = extraTargets.remove_if([&](const ModifierTarget& target) { return target.Is(node); }) > 0;
    if (wasTarget && extraTargets.empty() && !GetClient())
        SetCancelled(true);
    Modifier::ForgetNode(node);
}

int ModifierBlinkBase::GetLength(Phase of) const
{
    const int lengths[] = {times.fadedOut, times.fadeIn, times.fadedIn, times.fadeOut};
    return std::max(lengths[static_cast<int>(of)], 0);
}

bool ModifierBlinkBase::HasLength() const
{
    return std::max({times.fadeIn, times.fadeOut, times.fadedIn, times.fadedOut}) > 0;
}

void ModifierBlinkBase::EnterNextPhase()
{
    if (phase == Phase::FadeIn || phase == Phase::FadeOut)
        ++fadesDone;
    phaseElapsed -= phaseLength;
    phase = phase == Phase::FadeOut ? Phase::FadedOut : static_cast<Phase>(static_cast<int>(phase) + 1);
    phaseLength = GetLength(phase);
}

float ModifierBlinkBase::GetPhaseMix() const
{
    if (phase == Phase::FadedOut || phase == Phase::FadedIn)
        return phase == Phase::FadedIn ? 1 : 0;

    const float progress = easing.Apply(static_cast<float>(phaseElapsed) / static_cast<float>(phaseLength));
    return phase == Phase::FadeIn ? progress : 1 - progress;
}

void ModifierBlinkBase::Show(float newMix)
{
    mix = newMix;
    const auto writeTo = [this](const SmartPtr<GameNode>& node) {
        if (GraphicsSettings* settings = node ? node->GetGraphicsSettings() : nullptr)
            Write(*settings);
    };
    writeTo(GetClient());
    for (const ModifierTarget& target : extraTargets)
        writeTo(target.Lock());
}

} // namespace QV
