#include "engine/scene/modifiers/ModifierAlpha.h"

#include "engine/core/Numeric.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/script/LuaClass.h"

#include <cmath>

namespace QV
{

ModifierAlpha::ModifierAlpha() : ModifierAlpha(1, 1, 0) {}

ModifierAlpha::ModifierAlpha(float endAlpha, int durationMs, bool relative, Easing easing)
    : ModifierAlpha(1, endAlpha, durationMs)
{
    SetEasing(easing);
    SetOption(FromCurrent);
    SetOption(Relative, relative);
}

ModifierAlpha::ModifierAlpha(float startAlpha, float endAlpha, int durationMs)
    : ModifierTween(startAlpha, endAlpha, durationMs)
{
    SetLuaClass("ModifierAlpha");
}

std::shared_ptr<ModifierAlpha> ModifierAlpha::CreateTo(NodeArg node, float endAlpha, int durationMs, bool relative,
                                                       Easing easing)
{
    return MakeModifier<ModifierAlpha>(node, endAlpha, durationMs, relative, easing);
}

std::shared_ptr<ModifierAlpha> ModifierAlpha::CreateFromTo(NodeArg node, float startAlpha, float endAlpha,
                                                           int durationMs)
{
    return MakeModifier<ModifierAlpha>(node, startAlpha, endAlpha, durationMs);
}

void ModifierAlpha::RegisterLuaClass(LuaState* state)
{
    LuaClass<ModifierAlpha, ModifierFraction>(state, "ModifierAlpha")
        .SkipSetupKeys({"startAlpha", "endAlpha"})
        .PropertyWithMethods("startAlpha", &ModifierAlpha::GetStart, &ModifierAlpha::SetStart)
        .PropertyWithMethods("endAlpha", &ModifierAlpha::GetEnd, &ModifierAlpha::SetEnd);
}

void ModifierAlpha::Setup(const LuaVar& description)
{
    ModifierFraction::Setup(description);
    if (description.Apply("endAlpha|alpha", this, &ModifierAlpha::SetEnd) &&
        !description.Apply("startAlpha", this, &ModifierAlpha::SetStart))
        SetOption(FromCurrent);
}

float ModifierAlpha::Read(GameNode& node) const
{
    return node.GetGraphicsSettings()->GetAlpha();
}

void ModifierAlpha::Write(GameNode& node, const float& value) const
{
    node.GetGraphicsSettings()->SetAlpha(value);
}

float ModifierAlpha::GetAbsoluteEnd() const
{
    return HasOption(Relative) ? GetStart() + GetEnd() : GetEnd();
}

void ModifierAlpha::SyncToCurrentValue()
{
    const SmartPtr<GameNode> node = GetClient();
    if (!node)
        return;

    const float range = GetEnd() - GetStart();
    const float progress = range != 0 ? (Read(*node) - GetStart()) / range : 1;
    SetElapsed(Truncate(static_cast<float>(GetDuration()) * progress));
}

float ModifierAlpha::GetRemainingDistance() const
{
    const SmartPtr<GameNode> node = GetClient();
    return node ? std::abs(GetEnd() - Read(*node)) : 0;
}

} // namespace QV
