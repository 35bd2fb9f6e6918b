#pragma once

#include "engine/core/text/utf8string.h"
#include "engine/script/LuaVar.h"

#include <vector>

/// The multipliers, or the adders, that an object's values carry for a limited time.
///
/// Their joint effect on each value lives in the owner's Lua table, under "timedValueMultipliers" or
/// "timedValueAdders", where the level's value calculation reads it. This class remembers who contributes what.
class TimedValues
{
public:
    enum class Kind
    {
        Multipliers,
        Adders,
    };

    explicit TimedValues(Kind kind) : kind(kind) {}

    /// `description` is {valueName = amount}. An id that is active already is only prolonged.
    void Add(const QV::LuaVar& owner, const QV::utf8string& id, const QV::LuaVar& description, int ms);
    bool Has(const QV::utf8string& id) const;
    /// 0 for an id that is not active.
    int GetRemainingMs(const QV::utf8string& id) const;
    /// At most one entry expires in a tick; those added after it then stand still for that tick.
    void Tick(const QV::LuaVar& owner, int ms);

private:
    struct Entry
    {
        QV::utf8string id;
        QV::utf8string valueName;
        float amount = 0;
        int remainingMs = 0;
    };

    /// Whether another entry changes the same value.
    bool IsShared(const Entry& entry) const;
    QV::LuaVar GetEffects(const QV::LuaVar& owner) const;
    void WithdrawFactor(const QV::LuaVar& effects, const Entry& expired) const;
    void WithdrawSummand(const QV::LuaVar& effects, const Entry& expired) const;

    Kind kind;
    std::vector<Entry> entries;
};
