#include "source/cm/world/PendingCounter.h"

#include <algorithm>

void PendingCounter::Add(int amount)
{
    value = Clamp(static_cast<long long>(value) + amount);
    pending.push_back(amount);
}

void PendingCounter::Settle(int amount)
{
    settled = Clamp(static_cast<long long>(settled) + amount);
    if (const auto entry = std::ranges::find(pending, amount); entry != pending.end())
        pending.erase(entry);
}

void PendingCounter::Reset(int newValue)
{
    value = settled = Clamp(newValue);
    pending.clear();
}

void PendingCounter::SetMinimum(int limit)
{
    minimum = limit;
    ClampValues();
}

void PendingCounter::SetMaximum(int limit)
{
    maximum = limit;
    ClampValues();
}

int PendingCounter::Clamp(long long candidate) const
{
    // Not std::clamp: the limits come from scripts and may be the wrong way round.
    return candidate <= minimum ? minimum : static_cast<int>(std::min<long long>(candidate, maximum));
}

void PendingCounter::ClampValues()
{
    value = Clamp(value);
    settled = Clamp(settled);
}
