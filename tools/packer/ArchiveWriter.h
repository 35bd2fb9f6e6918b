#pragma once

#include "engine/io/archives/ArchiveFormat.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Packer
{

/// Collects files and lays them out as a "BGPK" archive. The same files always give the same bytes.
/// Failures are thrown as std::runtime_error.
class ArchiveWriter
{
public:
    /// `path` has "/" separators. Bytes that `method` does not shrink are stored raw.
    void AddFile(const std::string& path, std::string_view bytes, QV::StorageMethod method);

    /// Adds an entry whose bytes are already in their stored form.
    void AddStored(const std::string& path, std::string stored, size_t unpackedSize, QV::StorageMethod method);

    /// Adds every file below `folder` under its relative path.
    void AddFolder(const std::filesystem::path& folder, QV::StorageMethod method);

    std::string Build() const;
    void Write(const std::filesystem::path& archive) const;

private:
    struct File
    {
        std::string stored;
        size_t unpackedSize;
        QV::StorageMethod method;
    };

    struct Directory
    {
        std::map<std::string, Directory> subdirectories;
        std::map<std::string, File> files;
    };

    static void AppendDirectory(const Directory& directory, std::string& records, std::string& data);

    Directory root;
};

} // namespace Packer
