#pragma once

#include "engine/script/LuaVar.h"

namespace QV
{

/// "registry.lua" in the saved-data folder, mirrored in `QV.registry`. The settings and the device id share the file,
/// so every writer calls Load, changes its own entries of that table, and calls Save.
class RegistryFile
{
public:
    RegistryFile(LuaState* state, const utf8string& savedDataDir);

    /// Replaces `QV.registry` with the file's table, if there is one, and gives `QV.registry`, which is always a table.
    LuaVar Load() const;
    /// Writes `QV.registry`, scrambled.
    bool Save() const;

    const utf8string& GetPath() const { return path; }

private:
    LuaState* state;
    utf8string path;
};

} // namespace QV
