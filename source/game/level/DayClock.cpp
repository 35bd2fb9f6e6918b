#include "source/game/level/DayClock.h"

#include "engine/core/Numeric.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/tasks/ThresholdSprite.h"

#include <algorithm>

using namespace QV;

namespace
{

/// The part of the day after which the clock blinks.
constexpr float WarningStart = 0.85f;
constexpr float SlowestBlinkMs = 1500;
constexpr float FastestBlinkMs = 100;
constexpr int FadeMs = 100;

} // namespace

std::optional<int> DayClock::GetBlinkPeriod(float elapsed, int duration)
{
    const float start = static_cast<float>(duration) * WarningStart;
    const float length = static_cast<float>(duration) - start;
    const float urgency = length == 0 ? 0 : (elapsed - start) / length;
    if (urgency <= 0 || urgency >= 1)
        return std::nullopt;
    return Truncate(SlowestBlinkMs - urgency * (SlowestBlinkMs - FastestBlinkMs));
}

void DayClock::Attach(const GameNode& root)
{
    frame = root.FindChild<Sprite>("clock_frame");
    passedTime = root.FindChild<ThresholdSprite>("clock_frame_passed");
    pointer = root.FindChild<Sprite>("clock_pointer");
    pointerShadow = root.FindChild<Sprite>("clock_pointer_shadow");
}

void DayClock::Update(float elapsed, int duration, Modifier& animationRoot)
{
    if (!frame || !pointer)
        return;

    const float passed = duration == 0 ? 1 : elapsed / static_cast<float>(duration);
    if (passedTime)
        passedTime->SetProgress(passed);
    pointer->SetRotation(std::min(passed, 1.0f) * TwoPi);
    if (pointerShadow)
        pointerShadow->SetRotation(pointer->GetRotation());

    const std::optional<int> period = GetBlinkPeriod(elapsed, duration);
    if (period && blink)
        blink->SetHoldTimes(*period, *period);
    else if (period)
        StartBlinking(*period, animationRoot);
    else if (blink)
        StopBlinking(animationRoot);
}

void DayClock::StartBlinking(int period, Modifier& animationRoot)
{
    frame->RemoveAllModifiers();
    blink = ModifierBlink::Create(frame, 1, 0, FadeMs, FadeMs, period, period);
    animationRoot.Add(ModifierAlpha::CreateTo(frame, 1, FadeMs))->Add(blink);
}

void DayClock::StopBlinking(Modifier& animationRoot)
{
    frame->RemoveAllModifiers();
    blink.reset();
    animationRoot.Add(ModifierAlpha::CreateTo(frame, 1, FadeMs));
}
