#pragma once

#include "engine/core/text/utf8string.h"

namespace QV
{

class LuaVar;

/// A section of a player's data that lives outside the profile while that player is current, and in the profile's Lua
/// table, under the delegate's key, while it is not.
class PlayerDataDelegate
{
public:
    virtual ~PlayerDataDelegate() = default;

    /// Writes the live state into a player's table.
    virtual void Save(LuaVar playerTable) const = 0;

    /// Reads the section of a player's table over the live state.
    virtual void Load(const LuaVar& playerTable) = 0;

    /// Combines the sections of two records of one player into `kept`. The live state is not involved.
    virtual void Merge(LuaVar kept, const LuaVar& other) const = 0;

    virtual void Clear() = 0;
    virtual utf8string GetKey() const = 0;
};

} // namespace QV
