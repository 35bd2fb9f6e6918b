#include "engine/scene/modifiers/ModifierFraction.h"

#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"

#include <cmath>

namespace QV
{

ModifierFraction::ModifierFraction(int durationMs, int repeatCount, Easing easing)
    : duration(durationMs), repeatCount(repeatCount), easing(easing)
{
    SetLuaClass("ModifierFraction");
}

void ModifierFraction::RegisterLuaClass(LuaState* state)
{
    LuaClass<ModifierFraction, Modifier>(state, "ModifierFraction")
        .SkipSetupKeys({"calcFraction"})
        .Getter("fraction", &ModifierFraction::GetFraction)
        .Method("getFraction", &ModifierFraction::GetFraction)
        .Setter("calcFraction", &ModifierFraction::SetCalcFraction)
        .Method("setCalcFraction", &ModifierFraction::SetCalcFraction)
        .Setter("alternate", &ModifierFraction::SetAlternate)
        .Setter("repeat", &ModifierFraction::SetRepeatCount);
}

void ModifierFraction::Setup(const LuaVar& description)
{
    Modifier::Setup(description);
    description.Read("duration", duration);
    description.Read("repeatCount", repeatCount);
    GetLuaTable().RawSet("calcFraction", description.GetField("calcFraction"));
}

void ModifierFraction::SetCalcFraction(const LuaVar& function)
{
    calcFractionEnabled = !function.IsNil();
    // A plain assignment would come back here through the property.
    GetLuaTable().RawSet("calcFraction", function);
}

void ModifierFraction::EnsureClient()
{
    if (InheritsClient())
        Modifier::EnsureClient();

    if (HasOption(FromCurrent) && HasOption(SyncToCurrent))
        SyncToCurrentValue();
    else if (HasOption(FromCurrent))
        CaptureStartValue();

    if (HasOption(ScaleDurationByDistance))
        duration = Truncate(std::round(GetRemainingDistance() * static_cast<float>(duration)));
}

int ModifierFraction::Tick(int ms)
{
    if (const int leftOver = AdvanceCycles(ms); leftOver >= 0)
    {
        OnCycleEnd(true);
        Finish();
        return leftOver;
    }

    if (!IsFinished())
        UpdateFraction();
    if (!IsFinished() && !IsComplete())
        Apply();
    return Running;
}

int ModifierFraction::AdvanceCycles(int ms)
{
    if (duration <= 0)
        return ms;

    elapsed += ms;
    while (elapsed >= duration)
    {
        if (repeatCount == cycle + 1)
            return elapsed - duration;
        elapsed -= duration;
        ++cycle;
        OnCycleEnd(false);
    }
    return Running;
}

void ModifierFraction::UpdateFraction()
{
    float time = static_cast<float>(elapsed) / static_cast<float>(duration);
    if (alternate && cycle % 2 != 0)
        time = 1 - time;

    if (calcFractionEnabled)
    {
        if (const LuaVar calcFraction = GetLuaTable().GetField("calcFraction"); !calcFraction.IsNil())
        {
            // The script may finish the step, and the final fraction then stands.
            const float result = calcFraction.Call(GetLuaTable(), time).ToFloat();
            if (!IsFinished())
                fraction = std::isfinite(result) ? result : 0;
            return;
        }
        calcFractionEnabled = false;
    }
    fraction = easing.Apply(time);
}

void ModifierFraction::Finish()
{
    EnsureStarted();
    Modifier::Finish();
    cycle = 0;
    elapsed = duration;
    fraction = alternate && repeatCount % 2 == 0 ? 0 : 1;
    Apply();
}

bool ModifierFraction::IsComplete() const
{
    return repeatCount >= 0 && (cycle >= repeatCount || (cycle == repeatCount - 1 && elapsed >= duration));
}

} // namespace QV
