#include "engine/io/FileSystem.h"

#include "engine/core/Services.h"
#include "engine/core/iApplication.h"
#include "engine/platform/Process.h"
#include "engine/script/Configuration.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace QV
{
namespace
{

constexpr const char* separators = "/\\";
constexpr const char* studioName = "Quorvel";
constexpr size_t notFound = std::string::npos;

/// Some systems take these for devices, with any extension.
bool IsDeviceName(std::string_view name)
{
    const std::string_view stem = name.substr(0, name.find('.'));
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")))
    {
        return stem.back() >= '0' && stem.back() <= '9';
    }
    return stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "CLOCK$" || stem == "NUL";
}

/// By byte: a profile's name can be as long as saved data allows, and its safe form is made at every save.
constexpr std::array<bool, 256> kSafeCharacters = [] {
    constexpr std::string_view forbidden = "*+#:?[]|<>/\\\"";
    std::array<bool, 256> safe{};
    for (int character = ' '; character <= '~'; ++character)
    {
        safe[character] = forbidden.find(static_cast<char>(character)) == notFound;
    }
    return safe;
}();

bool IsSafeCharacter(char character)
{
    return kSafeCharacters[static_cast<unsigned char>(character)];
}

} // namespace

utf8string NormalizePath(const utf8string& path)
{
    utf8string unified = path;
    unified.Replace("\\", "/");
    unified.Replace("//", "/");

    std::string text = unified.str();
    if (text.ends_with('/'))
    {
        text.pop_back();
    }
    for (size_t at = text.find("./"); at != notFound; at = text.find("./", at))
    {
        if (at == 0 || text[at - 1] == '/')
        {
            text.erase(at, 2);
        }
        else
        {
            ++at;
        }
    }
    return text;
}

utf8string StripLeadingSlash(const utf8string& path)
{
    const utf8string normalized = NormalizePath(path);
    return normalized.StartsWith("/") ? normalized.Substr(1) : normalized;
}

utf8string GetDirectoryPart(const utf8string& path)
{
    const size_t separator = path.str().find_last_of(separators);
    return separator == notFound ? std::string() : path.str().substr(0, separator);
}

utf8string GetFileNameOnly(const utf8string& path)
{
    const size_t separator = path.str().find_last_of(separators);
    return separator == notFound ? path.str() : path.str().substr(separator + 1);
}

utf8string GetFileNameOnlyWithoutExtension(const utf8string& path)
{
    const utf8string name = GetFileNameOnly(path);
    return name.empty() ? path : RemoveExtension(name);
}

utf8string GetExtension(const utf8string& path)
{
    const size_t dot = path.str().rfind('.');
    return dot == notFound ? path : utf8string::ToLower(path.str().substr(dot + 1));
}

utf8string RemoveExtension(const utf8string& path)
{
    const size_t last = path.str().find_last_of("./\\");
    return last != notFound && path.str()[last] == '.' ? path.str().substr(0, last) : path.str();
}

utf8string MakeSafeFileName(const utf8string& name, bool allowSpaces)
{
    std::string_view kept = name;
    if (IsDeviceName(kept) || kept.starts_with('.') || kept.starts_with(' '))
    {
        kept.remove_prefix(1);
    }
    if (kept.ends_with('.'))
    {
        kept.remove_suffix(1);
    }

    std::string safe;
    safe.reserve(kept.size());
    std::ranges::copy_if(kept, std::back_inserter(safe), [&](char character) {
        return IsSafeCharacter(character) && (allowSpaces || character != ' ');
    });
    return safe;
}

utf8string ExpandPathPlaceholders(const utf8string& path)
{
    static constexpr struct
    {
        const char* placeholder;
        utf8string (*getValue)();
    } replacements[] = {
        {"<shared app data>", GetSharedAppDataDir},
        {"<local app data>", GetSharedAppDataDir},
        {"<app dir>", GetExeDirectory},
        {"<desktop>", GetDesktopDir},
        {"<work>", GetCurrentDir},
        {"<app>", GetExePath},
        {"<temp>", GetTempDir},
        {"<studio>", [] { return utf8string(studioName); }},
        {"<language>", GetLanguage},
    };

    utf8string expanded = path;
    for (const auto& [placeholder, getValue] : replacements)
    {
        if (expanded.Contains(placeholder))
        {
            expanded.Replace(placeholder, getValue());
        }
    }
    if (const iApplication* application = GetServices().application)
    {
        expanded.Replace("<game name>", MakeSafeFileName(application->GetGameName(), true));
    }
    return expanded;
}

FileHandle OpenFile(const utf8string& path, const char* mode)
{
    return FileHandle(std::fopen(path.c_str(), mode));
}

bool FileExists(const utf8string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path.str(), ignored);
}

bool DirectoryExists(const utf8string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(path.str(), ignored);
}

void CreateDirectories(const utf8string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(NormalizePath(path).str(), ignored);
}

utf8string GetCurrentDir()
{
    std::error_code ignored;
    return std::filesystem::current_path(ignored).string();
}

bool SetCurrentDir(const utf8string& path)
{
    std::error_code error;
    std::filesystem::current_path(path.str(), error);
    return !error;
}

utf8string GetSharedAppDataDir()
{
    const utf8string folder = NormalizePath(Platform::GetUserDataDir());
    CreateDirectories(folder);
    return folder;
}

utf8string GetAppDataDir()
{
    const utf8string folder = GetSharedAppDataDir();
    return folder.empty() ? folder : folder + "/<game specific>";
}

utf8string GetExePath()
{
    return Platform::GetExecutablePath();
}

utf8string GetExeDirectory()
{
    return GetDirectoryPart(GetExePath());
}

utf8string GetDesktopDir()
{
    const utf8string folder = Platform::GetDesktopDir();
    return folder.empty() ? folder : folder + "/";
}

utf8string GetTempDir()
{
    return Platform::GetTempDir();
}

} // namespace QV
