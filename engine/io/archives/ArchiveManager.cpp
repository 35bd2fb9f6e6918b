#include "engine/io/archives/ArchiveManager.h"

#include "engine/io/FileSystem.h"
#include "engine/io/archives/ArchiveFile.h"
#include "engine/script/LuaVar.h"

#include <algorithm>

namespace QV
{
namespace
{

uint32_t ReadSize(const LuaVar& entry, const char* key)
{
    const LuaVar size = entry.GetField(key);
    return size.IsNumber() ? static_cast<uint32_t>(std::clamp<int64_t>(size.ToInt64(), 0, UINT32_MAX)) : 0;
}

} // namespace

ArchiveManager::ArchiveManager()
{
    Mount("root", "");
}

bool ArchiveManager::Mount(const utf8string& name, const utf8string& path, const utf8string& prefix, bool force)
{
    const bool isFolder = force || path.empty() || DirectoryExists(path);
    if (!isFolder && !FileExists(path))
    {
        return false;
    }
    auto mount =
        std::make_unique<Archive>(name, path, isFolder ? Archive::Kind::Folder : Archive::Kind::Package, prefix);
    if (!mount->ReadDirectory())
    {
        return false;
    }
    Unmount(name);
    mounts.insert(mounts.begin(), std::move(mount));
    return true;
}

void ArchiveManager::Unmount(const utf8string& name)
{
    std::erase_if(mounts, [&](const auto& mount) { return mount->GetName() == name; });
}

bool ArchiveManager::ContainsFile(const utf8string& path) const
{
    return std::ranges::any_of(mounts, [&](const auto& mount) { return mount->Contains(path); });
}

std::shared_ptr<ArchiveFile> ArchiveManager::OpenFile(const utf8string& path) const
{
    for (const auto& mount : mounts)
    {
        if (const auto file = mount->Open(path))
        {
            file->SetArchiveInfo(FindArchiveInfo(file->GetPath()));
            return file;
        }
    }
    return nullptr;
}

void ArchiveManager::ListFiles(const utf8string& directory, std::vector<utf8string>& out, bool recursive,
                               ListKinds what) const
{
    for (const auto& mount : mounts)
    {
        mount->ListDirectory(directory, out, recursive, what);
    }
}

void ArchiveManager::LoadArchiveList(const LuaVar& table)
{
    for (const auto& [key, archive] : table.GetField("archives"))
    {
        if (archive.IsString())
        {
            Mount(archive.ToString(), archive.ToString());
        }
    }
}

void ArchiveManager::ParseArchiveInfo(const LuaVar& table)
{
    for (const auto& [key, entry] : table)
    {
        if (!entry.IsTable())
        {
            continue;
        }
        ArchiveInfo info;
        entry.Read("downloadURL", info.downloadURL);
        entry.Read("isCompressed", info.isCompressed);
        info.fileSize = ReadSize(entry, "fileSize");
        info.decompressedFileSize = info.isCompressed ? ReadSize(entry, "decompressedFileSize") : 0;

        const utf8string path = entry.Get("filePath", "");
        AddArchiveInfo(path.empty() ? key.AsString() : path, info);
    }
}

void ArchiveManager::AddArchiveInfo(const utf8string& path, const ArchiveInfo& info)
{
    archiveList.try_emplace(path, std::make_shared<ArchiveInfo>(info));
}

std::shared_ptr<const ArchiveInfo> ArchiveManager::FindArchiveInfo(const utf8string& path) const
{
    const auto found = archiveList.find(path);
    return found != archiveList.end() ? found->second : nullptr;
}

bool ArchiveManager::IsListedFile(const utf8string& path) const
{
    const auto info = FindArchiveInfo(path);
    return info && info->isCompressed;
}

std::optional<std::string> ArchiveManager::ReadScript(const utf8string& name)
{
    const auto file = OpenFile(name);
    if (!file || !file->LoadIntoMemory())
    {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(file->GetData()), file->GetSize());
}

bool ArchiveManager::IsPackedScript(const utf8string& name)
{
    if (IsListedFile(name))
    {
        return true;
    }
    const auto file = OpenFile(name);
    return file && file->GetMode() != ArchiveFile::Mode::Disk;
}

} // namespace QV
