#pragma once

#include "engine/core/text/utf8string.h"

#include <memory>
#include <vector>

namespace QV
{

class ArchiveDirectory;
class ArchiveFile;
struct ArchiveEntry;

/// What a directory listing takes.
enum class ListKinds
{
    Files = 1,
    Directories = 2,
    FilesAndDirectories = Files | Directories,
};

/// One mount point: a folder on disk or a "BGPK" archive file. Lookups are case-sensitive.
/// Files opened from a mount read nothing once it is destroyed.
class Archive
{
public:
    enum class Kind
    {
        Folder,
        Package,
    };

    /// `prefix` is a directory inside a package under which files are looked up.
    Archive(const utf8string& name, const utf8string& path, Kind kind, const utf8string& prefix = {});
    ~Archive();

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const utf8string& GetName() const { return name; }

    /// Reads a package's directory unless that is done. False when the package is missing or damaged.
    bool ReadDirectory();

    bool Contains(const utf8string& filePath);

    /// A new file object for every call; empty when the mount does not hold the file or cannot open it.
    std::shared_ptr<ArchiveFile> Open(const utf8string& filePath);

    /// Appends the entries of a directory; directories end in "/". A folder mount puts its own path in front.
    /// The prefix is not applied.
    void ListDirectory(const utf8string& directory, std::vector<utf8string>& out, bool recursive, ListKinds what);

private:
    const ArchiveEntry* FindEntry(const utf8string& filePath);

    utf8string name;
    utf8string path;
    Kind kind;
    utf8string prefix;
    std::unique_ptr<ArchiveDirectory> root;
    std::vector<std::weak_ptr<ArchiveFile>> openFiles;
};

} // namespace QV
