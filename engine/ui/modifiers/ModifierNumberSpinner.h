#pragma once

#include "engine/scene/modifiers/ModifierFraction.h"

namespace QV
{

/// Counts the number in a label up or down, and ends as soon as it shows the target.
class ModifierNumberSpinner : public ModifierFraction
{
public:
    enum class Format
    {
        Plain,
        /// With the text table's digit grouping, as it is at first.
        Grouped,
        /// The value counts ms, and shows as "05", "0:05" and "00:05".
        Time,
        TimeWithMinutes,
        TimeWithPaddedMinutes,
    };

    /// The number changes at most once every intervalMs.
    ModifierNumberSpinner(int startValue, int targetValue, int durationMs, int intervalMs = 1);

    void SetFormat(Format value);
    /// The texts before and after the number.
    void SetAffixes(const utf8string& newPrefix, const utf8string& newSuffix);

    /// A node that is no label leaves it without a client.
    void SetClient(NodeArg node) override;
    int Tick(int ms) override;
    void Finish() override;

private:
    void SetCurrentValue(int value);
    utf8string GetNumberText() const;
    void RefreshLabel() const;

    int startValue;
    int targetValue;
    int currentValue;
    int interval;
    std::int64_t accumulated = 0;
    Format format = Format::Grouped;
    utf8string prefix;
    utf8string suffix;
};

std::shared_ptr<ModifierNumberSpinner> CreateNumberSpinner(NodeArg label, int from, int to, int durationMs);

} // namespace QV
