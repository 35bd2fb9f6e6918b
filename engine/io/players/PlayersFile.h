#pragma once

#include "engine/core/text/utf8string.h"
#include "engine/script/LuaVar.h"

#include <functional>
#include <optional>
#include <string>

namespace QV
{

/// The file "players.dtt" and its fallback "players_backup.dtt". It never loses what it could not understand: such a
/// file is kept as "players_damaged_N.dtt", and nothing is written until that has succeeded. A kept file is whole, and
/// is kept once, whatever kills the game meanwhile.
class PlayersFile
{
public:
    /// The name of the one table that the file assigns.
    static constexpr const char* tableName = "playerManager";

    PlayersFile(LuaState* state, const utf8string& savedDataDir, bool scramble);

    /// Takes what a saved table holds, or says why it cannot be used.
    using Taker = std::function<std::optional<std::string>(const LuaVar& saved)>;

    /// Hands the file's table to `take`. When the file gives none, or `take` refuses it, the file is kept aside as a
    /// damaged one and the fallback is tried the same way. Each file's whole read, `take` included, is one
    /// LuaState::SavedDataRead, so a file that takes too long to read is damaged too. A file refused so is refused for
    /// the rest of the start (LuaState::RefuseSavedFile), and is not read again. False when nothing was taken.
    bool Read(const Taker& take);

    /// Replaces the file in one step. On failure the old file stays and the log says so.
    bool Write(const LuaVar& table);
    /// The same with the text that LuaState::ComposeCheckedText gave for the table.
    bool WriteText(const LuaVar& text);

    /// Part of what Read gave could not be used, so the next Write would drop it for good: keeps a copy of the file.
    void KeepCopy();

    /// Clears what a save that a kill cut short left beside the file. A start calls it before anything saves.
    void RemoveLeftoverOfSave() const;

private:
    enum class RescueKind
    {
        None,
        Copy,
        Move,
    };

    /// Whether `take` took the file's table.
    bool ReadFrom(const utf8string& filePath, const Taker& take);
    LuaVar ReadTable(const utf8string& filePath) const;

    /// Puts the file aside, unless its bytes are kept already. When that fails it stays pending, and the next write
    /// tries again first.
    bool Rescue(RescueKind kind);
    /// Makes the folder and puts aside what a failed rescue left pending, so that a write may replace the file. False,
    /// and logged, when the file must stay.
    bool PrepareWrite();

    LuaState* state;
    utf8string folder;
    utf8string path;
    bool scramble;
    RescueKind pendingRescue = RescueKind::None;
};

} // namespace QV
