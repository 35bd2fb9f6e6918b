#pragma once

#include <string>
#include <string_view>

namespace QV::Testing
{

/// A new empty folder that disappears with all its contents. File names are relative to it.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// Without a trailing "/".
    const std::string& Path() const { return path; }
    std::string Path(std::string_view name) const;

    /// Makes missing folders, and returns the file's full path.
    std::string Write(std::string_view name, std::string_view contents) const;
    /// Empty for a missing file.
    std::string Read(std::string_view name) const;
    bool Exists(std::string_view name) const;

private:
    std::string path;
};

} // namespace QV::Testing
