#include "tests/engine/core/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace QV::Testing
{

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / "morsella-XXXXXX")
{
    if (!mkdtemp(path.data()))
        throw std::system_error(errno, std::generic_category(), path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::Path(std::string_view name) const
{
    return std::filesystem::path(path) / name;
}

std::string TempFolder::Write(std::string_view name, std::string_view contents) const
{
    const std::filesystem::path file = Path(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

std::string TempFolder::Read(std::string_view name) const
{
    std::ostringstream contents;
    contents << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return contents.str();
}

bool TempFolder::Exists(std::string_view name) const
{
    return std::filesystem::exists(Path(name));
}

} // namespace QV::Testing
