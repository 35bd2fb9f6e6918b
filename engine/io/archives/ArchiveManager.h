#pragma once

#include "engine/core/text/utf8string.h"
#include "engine/io/archives/Archive.h"
#include "engine/io/archives/ArchiveInfo.h"
#include "engine/script/iScriptSource.h"

#include <map>
#include <memory>
#include <vector>

namespace QV
{

class LuaVar;

/// The virtual file system: mount points that are searched newest first, and the archive list of files that need
/// special treatment. The mount "root", the current directory, is there from the start and is searched last;
/// absolute paths resolve only through it. Give it to LuaState::SetScriptSource to have scripts read from it.
class ArchiveManager : public iScriptSource
{
public:
    ArchiveManager();

    /// Mounts a folder or a "BGPK" file at the front, in place of any mount of the same name. `force` mounts a folder
    /// even when it is missing. When the answer is false nothing has changed.
    bool Mount(const utf8string& name, const utf8string& path, const utf8string& prefix = {}, bool force = false);
    void Unmount(const utf8string& name);

    bool ContainsFile(const utf8string& path) const;

    /// The file of the first mount that can open it; empty when none can.
    std::shared_ptr<ArchiveFile> OpenFile(const utf8string& path) const;

    /// Appends every mount's listing, so a name appears once for each mount that holds it.
    void ListFiles(const utf8string& directory, std::vector<utf8string>& out, bool recursive = false,
                   ListKinds what = ListKinds::Files) const;

    /// Mounts each path in the table's "archives" under its own name.
    void LoadArchiveList(const LuaVar& table);

    /// Adds the entries of an "archiveList" table to the archive list.
    void ParseArchiveInfo(const LuaVar& table);

    /// The first entry for a path wins.
    void AddArchiveInfo(const utf8string& path, const ArchiveInfo& info);
    std::shared_ptr<const ArchiveInfo> FindArchiveInfo(const utf8string& path) const;

    /// Whether the archive list marks the file as compressed as a whole.
    bool IsListedFile(const utf8string& path) const;

    std::optional<std::string> ReadScript(const utf8string& name) override;
    bool IsPackedScript(const utf8string& name) override;

private:
    std::vector<std::unique_ptr<Archive>> mounts;
    std::map<utf8string, std::shared_ptr<const ArchiveInfo>> archiveList;
};

} // namespace QV
