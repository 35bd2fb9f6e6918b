#pragma once

#include "engine/script/LuaVar.h"

#include <cstddef>

namespace QV
{

/// "registry.lua" in the saved-data folder, mirrored in `QV.registry`. The settings and the device id share the file,
/// so every writer calls Load, changes its own entries of that table, and calls Save.
///
/// A read that refuses the file refuses it for the rest of the start (LuaState::RefuseSavedFile): it is kept aside, is
/// not read again, and `QV.registry` starts anew, without what this read or any earlier one took from it. From then on
/// `QV.registry` alone holds what the writers put in it, and each Save writes it.
class RegistryFile
{
public:
    RegistryFile(LuaState* state, const utf8string& savedDataDir);

    /// Where the device id is kept, and how long it is.
    static constexpr const char* kDeviceIdKey = "uniqueDeviceId";
    static constexpr std::size_t kDeviceIdLength = 16;

    /// Replaces `QV.registry` with the file's table, if there is one, and gives `QV.registry`, which is always a table.
    /// A file that could not be saved as its writers save it is refused, or their saves would be: with the entries of
    /// the settings over its own, and a device id where it holds none. The settings are `settings`, or the engine
    /// table's "settings" once they have been loaded.
    LuaVar Load(const LuaVar& settings = LuaVar()) const;
    /// Writes `QV.registry`, scrambled.
    bool Save() const;
    /// Clears what a save that a kill cut short left beside the file. A start calls it before anything saves.
    void RemoveLeftoverOfSave() const;

    /// Whether a read of this start refused the file. Whoever took entries from an earlier read gives them back.
    bool IsRefused() const;

    const utf8string& GetPath() const { return path; }

private:
    /// The file's table; nil when there is none, or when the read refuses it.
    LuaVar Read(const LuaVar& settings) const;
    void Refuse() const;

    LuaState* state;
    utf8string path;
};

} // namespace QV
