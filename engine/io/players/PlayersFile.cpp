#include "engine/io/players/PlayersFile.h"

#include "engine/core/Log.h"
#include "engine/core/TemporaryFile.h"
#include "engine/core/text/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/script/LuaState.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QV
{
namespace
{

constexpr std::string_view kRescuePrefix = "players_damaged_";
constexpr std::string_view kRescueExtension = ".dtt";
/// Where a copy is made before it takes its name.
constexpr const char* kCopyInProgress = "players_damaged.dtt.tmp";
/// A folder may hold any number of kept files of one size, made by hand. The newest are compared, but no more bytes
/// than this in all: keeping a file once more is better than holding up the start.
constexpr std::intmax_t kMostBytesCompared = 4 * LuaState::kMaxSavedDataBytes;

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

bool IsRescueName(std::string_view name)
{
    if (!name.starts_with(kRescuePrefix) || !name.ends_with(kRescueExtension))
    {
        return false;
    }
    const std::string_view number =
        name.substr(kRescuePrefix.size(), name.size() - kRescuePrefix.size() - kRescueExtension.size());
    return !number.empty() && std::ranges::all_of(number, [](char digit) { return digit >= '0' && digit <= '9'; });
}

/// The bytes of a regular file of at most `maxBytes`; none for anything else. Neither a pipe nor a device is waited on,
/// and with `followLink` false, neither is a link followed.
std::optional<std::string> ReadRegularFile(const std::string& path, std::intmax_t maxBytes, bool followLink)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (descriptor < 0)
    {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat status = {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxBytes)
    {
        bytes.emplace(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        while (bytes && done < bytes->size())
        {
            const ssize_t count = read(descriptor, bytes->data() + done, bytes->size() - done);
            if (count > 0)
            {
                done += static_cast<std::size_t>(count);
            }
            else if (count == 0 || errno != EINTR)
            {
                bytes.reset();
            }
        }
    }
    close(descriptor);
    return bytes;
}

/// The kept file that holds the bytes of the file at `path` already, if there is one. Only regular files of the same
/// size are compared, the newest first: a copy that a start kept just before it was killed is the newest. A file larger
/// than any that is read is not compared: it is only ever moved aside, which no kill repeats.
std::optional<utf8string> FindKeptCopy(const utf8string& folder, const utf8string& path)
{
    namespace fs = std::filesystem;
    const std::optional<std::string> bytes = ReadRegularFile(path.str(), LuaState::kMaxSavedDataBytes, true);
    if (!bytes)
    {
        return std::nullopt;
    }

    struct Candidate
    {
        fs::path path;
        fs::file_time_type time;
    };
    std::vector<Candidate> candidates;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder.str(), error), end; !error && entry != end;
         entry.increment(error))
    {
        std::error_code ignored;
        if (IsRescueName(entry->path().filename().native()) && fs::is_regular_file(entry->symlink_status(ignored)) &&
            entry->file_size(ignored) == bytes->size())
        {
            candidates.push_back({entry->path(), entry->last_write_time(ignored)});
        }
    }
    std::ranges::sort(candidates, std::ranges::greater(), &Candidate::time);

    std::intmax_t bytesLeft = kMostBytesCompared;
    for (const Candidate& candidate : candidates)
    {
        if ((bytesLeft -= std::ssize(*bytes)) < 0)
        {
            break;
        }
        if (ReadRegularFile(candidate.path.string(), LuaState::kMaxSavedDataBytes, false) == bytes)
        {
            return utf8string(folder + candidate.path.filename().string());
        }
    }
    return std::nullopt;
}

/// Copies the file whole under a temporary name, which then becomes `target`: a copy cut short has no name of a kept
/// file.
bool CopyWhole(const std::string& source, const std::string& temporary, const std::string& target, std::string& reason)
{
    bool copied = CopyToTemporary(source, temporary, reason);
    if (copied && std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        reason = std::strerror(errno);
        copied = false;
    }
    if (!copied)
    {
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

/// Moves the file aside, or keeps a copy of it, under the first unused name. A file whose bytes are kept already is not
/// kept again: the move then removes it. Logs what it did; false, and why, when it could do nothing.
bool PutAside(const utf8string& folder, const utf8string& path, bool copy, std::string& reason)
{
    // A start that is killed after it has kept the file, but before it has replaced it, leaves it to the next start.
    if (const std::optional<utf8string> kept = FindKeptCopy(folder, path))
    {
        if (copy)
        {
            QV_LOG_WARNING("'%s' is not copied again: '%s' holds it already.", path.c_str(), kept->c_str());
            return true;
        }
        std::error_code error;
        std::filesystem::remove(path.str(), error);
        if (error)
        {
            reason = error.message();
            return false;
        }
        QV_LOG_WARNING("'%s' is removed: '%s' holds it already.", path.c_str(), kept->c_str());
        return true;
    }

    const utf8string rescuePath = FindUnusedRescuePath(folder);
    if (copy)
    {
        if (!CopyWhole(path.str(), (folder + kCopyInProgress).str(), rescuePath.str(), reason))
        {
            return false;
        }
    }
    else
    {
        std::error_code error;
        std::filesystem::rename(path.str(), rescuePath.str(), error);
        if (error)
        {
            reason = error.message();
            return false;
        }
    }
    QV_LOG_WARNING("'%s' is kept as '%s'.", path.c_str(), rescuePath.c_str());
    return true;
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
        if (ReadFrom(filePath, take))
        {
            return true;
        }
        if (filePath == path)
        {
            Rescue(RescueKind::Move);
        }
    }
    return false;
}

bool PlayersFile::ReadFrom(const utf8string& filePath, const Taker& take)
{
    // Refused once, a file is not read again in this start. Whatever stands at the players file's path since is kept
    // aside unread, as a damaged file is.
    if (state->IsRefusedSavedFile(filePath))
    {
        return false;
    }
    const LuaState::SavedDataRead reading(state);
    const LuaVar table = ReadTable(filePath);
    if (!table.IsTable())
    {
        return false;
    }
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
    state->RefuseSavedFile(filePath);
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

void PlayersFile::RemoveLeftoverOfSave() const
{
    state->RemoveLeftoverOfSave(path);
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
        state->RefuseSavedFile(filePath);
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
    std::string reason;
    if (PutAside(folder, path, kind == RescueKind::Copy, reason))
    {
        return true;
    }
    QV_LOG_ERROR("'%s' cannot be kept aside: %s.", path.c_str(), reason.c_str());
    pendingRescue = kind;
    return false;
}

} // namespace QV
