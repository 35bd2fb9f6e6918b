#include "source/cm/world/TimedValues.h"

#include "engine/core/Numeric.h"

#include <algorithm>

using namespace QV;

namespace
{

/// A product between these counts as 1.
constexpr float NeutralFactorLow = 0.999f;
constexpr float NeutralFactorHigh = 1.001f;

} // namespace

void TimedValues::Add(const LuaVar& owner, const utf8string& id, const LuaVar& description, int ms)
{
    const auto firstPair = description.begin();
    if (firstPair == description.end())
        return;

    const auto& [key, amount] = *firstPair;
    const Entry added{id, key.ToString(), amount.ToFloat(), ms};
    const LuaVar effects = GetEffects(owner);
    const LuaVar effect = effects.GetValue(key);

    // An active entry without an effect was wiped by a script, unless others on its value just cancel it out.
    const auto active = std::ranges::find(entries, id, &Entry::id);
    if (active != entries.end() && (!effect.IsNil() || IsShared(added)))
    {
        active->remainingMs = Truncate(static_cast<double>(active->remainingMs) + ms);
        return;
    }

    if (active != entries.end())
        *active = added;
    else
        entries.push_back(added);

    if (effect.IsNil())
        effects.SetField(added.valueName, amount);
    else if (kind == Kind::Multipliers)
        effects.SetField(added.valueName, effect.ToFloat() * added.amount);
    else
        effects.SetField(added.valueName, effect.ToFloat() + added.amount);
}

bool TimedValues::Has(const utf8string& id) const
{
    return std::ranges::find(entries, id, &Entry::id) != entries.end();
}

int TimedValues::GetRemainingMs(const utf8string& id) const
{
    const auto found = std::ranges::find(entries, id, &Entry::id);
    return found == entries.end() ? 0 : found->remainingMs;
}

void TimedValues::Tick(const LuaVar& owner, int ms)
{
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
    {
        if (entry->remainingMs > ms)
        {
            entry->remainingMs -= ms;
            continue;
        }

        const Entry expired = std::move(*entry);
        entries.erase(entry);
        if (kind == Kind::Multipliers)
            WithdrawFactor(GetEffects(owner), expired);
        else
            WithdrawSummand(GetEffects(owner), expired);
        return;
    }
}

bool TimedValues::IsShared(const Entry& entry) const
{
    return std::ranges::any_of(
        entries, [&](const Entry& other) { return other.id != entry.id && other.valueName == entry.valueName; });
}

LuaVar TimedValues::GetEffects(const LuaVar& owner) const
{
    const char* key = kind == Kind::Multipliers ? "timedValueMultipliers" : "timedValueAdders";
    if (!owner.GetField(key).IsTable())
        owner.SetField(key, owner.NewTable());
    return owner.GetField(key);
}

void TimedValues::WithdrawFactor(const LuaVar& effects, const Entry& expired) const
{
    float product = 1;
    if (expired.amount != 0)
    {
        const LuaVar effect = effects.GetField(expired.valueName);
        product = (effect.IsNil() ? 1 : effect.ToFloat()) / expired.amount;
    }
    else
    {
        // No division undoes a factor of 0.
        for (const Entry& entry : entries)
            product *= entry.valueName == expired.valueName ? entry.amount : 1;
    }

    const bool neutral = product > NeutralFactorLow && product < NeutralFactorHigh;
    effects.SetField(expired.valueName, neutral ? std::nullopt : std::optional(product));
}

void TimedValues::WithdrawSummand(const LuaVar& effects, const Entry& expired) const
{
    const float sum = effects.GetField(expired.valueName).ToFloat() - expired.amount;
    const bool keep = sum > 0 || (sum < 0 && IsShared(expired));
    effects.SetField(expired.valueName, keep ? std::optional(sum) : std::nullopt);
}
