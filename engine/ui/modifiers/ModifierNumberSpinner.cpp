#include "engine/ui/modifiers/ModifierNumberSpinner.h"

#include "engine/core/Numeric.h"
#include "engine/core/text/Format.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace QV
{

ModifierNumberSpinner::ModifierNumberSpinner(int startValue, int targetValue, int durationMs, int intervalMs)
    : ModifierFraction(durationMs), startValue(startValue), targetValue(targetValue), currentValue(startValue),
      interval(std::max(intervalMs, 1))
{
}

void ModifierNumberSpinner::SetFormat(Format value)
{
    if (value == format)
        return;
    format = value;
    RefreshLabel();
}

void ModifierNumberSpinner::SetAffixes(const utf8string& newPrefix, const utf8string& newSuffix)
{
    prefix = newPrefix;
    suffix = newSuffix;
}

void ModifierNumberSpinner::SetClient(NodeArg node)
{
    ModifierFraction::SetClient(dynamic_cast<Label*>(node.Get()));
}

int ModifierNumberSpinner::Tick(int ms)
{
    const int leftOver = ModifierFraction::Tick(ms);
    if (IsFinished())
        return leftOver;

    accumulated += ms;
    if (accumulated >= interval)
    {
        accumulated %= interval;
        const double distance = static_cast<double>(targetValue) - startValue;
        SetCurrentValue(Truncate(startValue + distance * GetFraction()));
    }
    if (currentValue == targetValue)
        Finish();
    return leftOver;
}

void ModifierNumberSpinner::Finish()
{
    ModifierFraction::Finish();
    SetCurrentValue(targetValue);
}

void ModifierNumberSpinner::SetCurrentValue(int value)
{
    if (value == currentValue)
        return;
    currentValue = value;
    RefreshLabel();
}

utf8string ModifierNumberSpinner::GetNumberText() const
{
    if (format == Format::Plain)
        return IntToString(currentValue);
    if (format == Format::Grouped)
        return FormatGroupedNumber(currentValue);
    return FormatDuration(std::max(currentValue, 0), format != Format::Time, format == Format::TimeWithPaddedMinutes);
}

void ModifierNumberSpinner::RefreshLabel() const
{
    if (const SmartPtr<Label> label = DynamicCast<Label>(GetClient()))
        label->SetText(prefix + GetNumberText() + suffix);
}

std::shared_ptr<ModifierNumberSpinner> CreateNumberSpinner(NodeArg label, int from, int to, int durationMs)
{
    return MakeModifier<ModifierNumberSpinner>(label, from, to, durationMs);
}

} // namespace QV
