#include "engine/io/players/PlayersFile.h"

#include "engine/core/Log.h"
#include "engine/core/text/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/script/LuaState.h"

#include <filesystem>

namespace QV
{
namespace
{

/// Whatever is there counts, also a file that may not be read.
bool Exists(const utf8string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path.str(), ignored);
}

/// A link counts as used too, also one that leads nowhere: the copy would refuse it, and the move would replace it.
utf8string FindUnusedRescuePath(const utf8string& folder)
{
    for (int number = 1;; ++number)
    {
        const utf8string path = folder + Format("players_damaged_%d.dtt", number);
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path.str(), ignored)))
        {
            return path;
        }
    }
}

} // namespace

PlayersFile::PlayersFile(LuaState* state, const utf8string& savedDataDir, bool scramble)
    : state(state), folder(savedDataDir.empty() ? savedDataDir : savedDataDir + "/"), path(folder + "players.dtt"),
      scramble(scramble)
{
    CreateDirectories(folder);
}

bool PlayersFile::Read(const Taker& take)
{
    for (const utf8string& filePath : {path, folder + "players_backup.dtt"})
    {
        const LuaState::SavedDataRead reading(state);
        if (const LuaVar table = ReadTable(filePath); table.IsTable())
        {
            if (filePath != path)
            {
                QV_LOG_WARNING("The profiles are taken from '%s'.", filePath.c_str());
            }
            const std::optional<std::string> problem = take(table);
            if (!problem)
            {
                return true;
            }
            QV_LOG_ERROR("The players file '%s' is damaged: %s.", filePath.c_str(), problem->c_str());
        }
        if (filePath == path)
        {
            Rescue(RescueKind::Move);
        }
    }
    return false;
}

bool PlayersFile::Write(const LuaVar& table)
{
    // A failed save has logged its reason.
    return PrepareWrite() && table.Serialize(tableName, path, scramble).IsString();
}

bool PlayersFile::WriteText(const LuaVar& text)
{
    return PrepareWrite() && state->WriteSavedText(text, path, scramble).IsString();
}

bool PlayersFile::PrepareWrite()
{
    CreateDirectories(folder);
    if (Rescue(pendingRescue))
    {
        return true;
    }
    QV_LOG_ERROR("The profiles could not be saved to '%s'.", path.c_str());
    return false;
}

void PlayersFile::KeepCopy()
{
    Rescue(RescueKind::Copy);
}

LuaVar PlayersFile::ReadTable(const utf8string& filePath) const
{
    const LuaVar table = state->LoadDataFile(filePath, tableName);
    if (table.IsTable())
    {
        return table;
    }
    if (Exists(filePath))
    {
        QV_LOG_ERROR("The players file '%s' is damaged: it holds no profiles that can be read.", filePath.c_str());
    }
    return LuaVar(state);
}

bool PlayersFile::Rescue(RescueKind kind)
{
    pendingRescue = RescueKind::None;
    if (kind == RescueKind::None || !Exists(path))
    {
        return true;
    }

    const utf8string rescuePath = FindUnusedRescuePath(folder);
    std::error_code error;
    if (kind == RescueKind::Move)
    {
        std::filesystem::rename(path.str(), rescuePath.str(), error);
    }
    else
    {
        std::filesystem::copy_file(path.str(), rescuePath.str(), error);
    }

    if (error)
    {
        QV_LOG_ERROR("'%s' cannot be kept aside: %s.", path.c_str(), error.message().c_str());
        std::filesystem::remove(rescuePath.str(), error);
        pendingRescue = kind;
        return false;
    }
    QV_LOG_WARNING("'%s' is kept as '%s'.", path.c_str(), rescuePath.c_str());
    return true;
}

} // namespace QV
