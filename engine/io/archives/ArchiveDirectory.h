#pragma once

#include "engine/io/archives/ArchiveFormat.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QV
{

/// One directory in the tree of a "BGPK" archive. Of two files or directories with one name the later one is found.
class ArchiveDirectory
{
public:
    struct File
    {
        std::string name;
        ArchiveEntry entry;
    };

    /// Archives nest no deeper than this, which keeps every walk of the tree within the stack.
    static constexpr size_t maxDepth = 128;

    /// Reads the header and records of an archive and returns its root; null when they are damaged.
    static std::unique_ptr<ArchiveDirectory> Read(std::FILE* archive);

    /// The directory that `path` names up to its last "/"; null when there is none.
    const ArchiveDirectory* FindDirectory(std::string_view path) const;
    const ArchiveEntry* FindEntry(std::string_view path) const;

    const std::string& GetName() const { return name; }

    /// Both are in the archive's order.
    const std::vector<ArchiveDirectory>& GetSubdirectories() const { return subdirectories; }
    const std::vector<File>& GetFiles() const { return files; }

private:
    std::string name;
    std::vector<ArchiveDirectory> subdirectories;
    std::vector<File> files;
};

} // namespace QV
