#include "engine/scene/modifiers/ModifierRotation.h"

#include "engine/core/Numeric.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/modifiers/ModifierTween.h"

#include <algorithm>
#include <cmath>

namespace QV
{

ModifierRotation::ModifierRotation(int durationMs, bool clockwise, float startAngle, Easing easing)
    : ModifierRotation(startAngle, startAngle + (clockwise ? TwoPi : -TwoPi), durationMs, easing)
{
    repeatCount = Forever;
}

ModifierRotation::ModifierRotation(float endAngle, int durationMs, bool relative, Easing easing)
    : ModifierRotation(0.0f, endAngle, durationMs, easing)
{
    SetOption(FromCurrent);
    SetOption(Relative, relative);
}

ModifierRotation::ModifierRotation(float startAngle, float endAngle, int durationMs, Easing easing)
    : startAngle(startAngle), endAngle(endAngle), duration(std::max(durationMs, 0)), easing(easing)
{
}

std::shared_ptr<ModifierRotation> CreateModifierRotation(NodeArg node, float endAngle, int durationMs, bool relative,
                                                         Easing easing)
{
    return MakeModifier<ModifierRotation>(node, endAngle, durationMs, relative, easing);
}

std::shared_ptr<ModifierRotation> CreateModifierSpin(NodeArg node, int durationMs, bool clockwise, float startAngle,
                                                     Easing easing)
{
    return MakeModifier<ModifierRotation>(node, durationMs, clockwise, startAngle, easing);
}

void ModifierRotation::SetClient(NodeArg node)
{
    Modifier::SetClient(node.Get() && node.Get()->GetGraphicsSettings() ? node.Get() : nullptr);
}

void ModifierRotation::EnsureClient()
{
    const SmartPtr<GameNode> node = GetClient();
    if (node && HasOption(FromCurrent))
        startAngle = node->GetGraphicsSettings()->GetRotation();
}

int ModifierRotation::Tick(int ms)
{
    elapsed += ms;
    if (duration == 0 || (repeatCount != Forever && elapsed >= GetRunLength()))
    {
        const auto leftOver = static_cast<int>(std::min<std::int64_t>(ms, elapsed - GetRunLength()));
        Finish();
        return leftOver;
    }

    // Every shape repeats after two cycles; dropping the earlier ones keeps an endless spin smooth.
    const std::int64_t recent = elapsed % (2 * std::int64_t{duration});
    const float progress = ShapeProgress(static_cast<float>(recent) / static_cast<float>(duration));
    Write(Mix(GetFromAngle(), GetToAngle(), easing.Apply(progress)));
    return Running;
}

void ModifierRotation::Finish()
{
    EnsureStarted();
    elapsed = GetRunLength();
    Write(repeatCount == Forever ? GetFromAngle() : GetToAngle());
    Modifier::Finish();
}

float ModifierRotation::GetToAngle() const
{
    return HasOption(Relative) && repeatCount != Forever ? startAngle + endAngle : endAngle;
}

float ModifierRotation::ShapeProgress(float cycles) const
{
    return std::fmod(cycles, 1.0f);
}

float ModifierRotation::GetRunProgress() const
{
    return elapsed < GetRunLength() ? static_cast<float>(elapsed) / static_cast<float>(GetRunLength()) : 1;
}

void ModifierRotation::Write(float angle) const
{
    if (const SmartPtr<GameNode> node = GetClient())
        node->GetGraphicsSettings()->SetRotation(angle);
}

} // namespace QV
