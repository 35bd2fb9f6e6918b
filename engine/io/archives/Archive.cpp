#include "engine/io/archives/Archive.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/archives/ArchiveDirectory.h"
#include "engine/io/archives/ArchiveFile.h"

#include <algorithm>
#include <filesystem>
#include <ranges>

namespace QV
{
namespace
{

utf8string AsDirectory(const utf8string& path)
{
    return path.empty() || path.EndsWith("/") ? path : path + "/";
}

struct Listing
{
    std::vector<utf8string>& out;
    bool recursive;
    ListKinds what;

    void Add(ListKinds kind, const utf8string& path) const
    {
        if (what == kind || what == ListKinds::FilesAndDirectories)
        {
            out.push_back(path);
        }
    }
};

/// By name, ignoring case: the file system's own order is arbitrary, and content relies on the order of its files.
std::vector<utf8string> GetSortedNames(const utf8string& folder)
{
    std::vector<utf8string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder.str(), error), end;
         !error && entry != end; entry.increment(error))
    {
        names.push_back(entry->path().filename().string());
    }
    std::ranges::sort(names, {}, [](const utf8string& name) { return std::pair(utf8string::ToLower(name), name); });
    return names;
}

void ListFolder(const utf8string& folder, const Listing& listing)
{
    for (const utf8string& name : GetSortedNames(folder))
    {
        const utf8string path = folder + name;
        if (!DirectoryExists(path))
        {
            listing.Add(ListKinds::Files, path);
            continue;
        }
        listing.Add(ListKinds::Directories, path + "/");
        if (listing.recursive)
        {
            ListFolder(path + "/", listing);
        }
    }
}

void ListPackage(const ArchiveDirectory& directory, const utf8string& path, const Listing& listing)
{
    for (const ArchiveDirectory& subdirectory : directory.GetSubdirectories() | std::views::reverse)
    {
        const utf8string subpath = path + subdirectory.GetName() + "/";
        listing.Add(ListKinds::Directories, subpath);
        if (listing.recursive)
        {
            ListPackage(subdirectory, subpath, listing);
        }
    }
    for (const ArchiveDirectory::File& file : directory.GetFiles() | std::views::reverse)
    {
        listing.Add(ListKinds::Files, path + file.name);
    }
}

} // namespace

Archive::Archive(const utf8string& name, const utf8string& mountPath, Kind kind, const utf8string& innerFolder)
    : name(name), path(mountPath), kind(kind), prefix(AsDirectory(innerFolder))
{
    path.Replace("\\", "/");
    prefix.Replace("//", "/");
    if (kind == Kind::Folder)
    {
        path = AsDirectory(path);
    }
}

Archive::~Archive()
{
    for (const std::weak_ptr<ArchiveFile>& opened : openFiles)
    {
        if (const auto file = opened.lock())
        {
            file->Detach();
        }
    }
}

bool Archive::ReadDirectory()
{
    if (kind == Kind::Folder || root)
    {
        return true;
    }
    if (const FileHandle file = OpenFile(path, "rb"))
    {
        root = ArchiveDirectory::Read(file.get());
    }
    if (!root)
    {
        QV_LOG_ERROR("'%s' is not an archive, or is damaged.", path.c_str());
    }
    return root != nullptr;
}

bool Archive::Contains(const utf8string& filePath)
{
    return kind == Kind::Folder ? FileExists(path + filePath) : FindEntry(filePath) != nullptr;
}

std::shared_ptr<ArchiveFile> Archive::Open(const utf8string& filePath)
{
    if (!Contains(filePath))
    {
        return nullptr;
    }
    const auto file = kind == Kind::Folder ? ArchiveFile::OpenOnDisk(filePath, path)
                                           : ArchiveFile::OpenEntry(prefix + filePath, path, *FindEntry(filePath));
    std::erase_if(openFiles, [](const std::weak_ptr<ArchiveFile>& opened) { return opened.expired(); });
    openFiles.push_back(file);
    return file;
}

void Archive::ListDirectory(const utf8string& directory, std::vector<utf8string>& out, bool recursive, ListKinds what)
{
    const utf8string listed = AsDirectory(directory);
    const Listing listing{out, recursive, what};
    if (kind == Kind::Folder)
    {
        ListFolder(listed.StartsWith(path) ? listed : path + listed, listing);
    }
    else if (const ArchiveDirectory* found = ReadDirectory() ? root->FindDirectory(listed) : nullptr)
    {
        ListPackage(*found, listed, listing);
    }
}

const ArchiveEntry* Archive::FindEntry(const utf8string& filePath)
{
    return ReadDirectory() ? root->FindEntry(prefix + filePath) : nullptr;
}

} // namespace QV
