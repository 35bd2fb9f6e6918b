#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/utf8string.h"
#include "engine/script/LuaObject.h"

#include <vector>

namespace QV
{

/// The base of every player profile: its name, revision, reached checkpoints and free-form script "properties".
/// A derived profile extends Save, Setup and Merge with its own keys, and writes the "class" by which the player
/// manager creates it again.
class AbstractPlayer : public BaseObject, public LuaObject
{
public:
    static constexpr const char* luaClassName = "AbstractPlayer";
    static constexpr int firstRevision = 1;

    explicit AbstractPlayer(const utf8string& name = {});

    static void RegisterLuaClass(LuaState* state);

    /// Fills the profile's entry of the players file.
    virtual void Save(LuaVar& entry);

    /// Reads back what Save wrote.
    void Setup(const LuaVar& entry) override;

    /// Takes in a second record of the same player. Properties are left to the script method "mergeProperties".
    virtual void Merge(AbstractPlayer& other);

    /// Called by the player manager: moves the delegates' sections out of the profile's table, or back into it.
    virtual void SetCurrent(bool current);

    /// Adds the sections of a saved entry to what the delegates hold, when this is the current player.
    void LoadDelegates(const LuaVar& entry) const;

    const utf8string& GetName() const { return name; }
    int GetRevision() const { return revision; }
    const std::vector<utf8string>& GetReachedCheckpoints() const { return reachedCheckpoints; }

    /// The table itself, so writing to it changes the profile.
    LuaVar GetProperties() const;

private:
    bool IsCurrent() const;
    void MergeDelegates(const AbstractPlayer& other);

    utf8string name;
    int revision = firstRevision;
    std::vector<utf8string> reachedCheckpoints;
};

} // namespace QV
