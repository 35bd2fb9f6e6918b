#include "engine/script/Configuration.h"

#include "engine/core/text/CodePoints.h"
#include "engine/platform/Steam.h"
#include "engine/script/LuaState.h"

namespace QV
{

namespace
{

constexpr const char* kDefaultLanguageDirectory = "en.lproj";
constexpr const char* kLanguageDirectories = "languageNameFromLCID";

} // namespace

utf8string GetLanguage()
{
    const LuaVar globals = GetLuaGlobals();
    utf8string directory = GetLanguageDirectory(globals.Get("language", ""));
    if (globals.Get("useSteam", false) && Steam::Get().IsAvailable())
    {
        const utf8string name = globals["steamLanguageMap"].Get(Steam::Get().GetCurrentGameLanguage(), "");
        globals[kLanguageDirectories].Read(name, directory);
    }
    return directory;
}

utf8string GetLanguageDirectory(const utf8string& name)
{
    return GetLuaGlobal(kLanguageDirectories).Get(NormalizeLanguageName(name), kDefaultLanguageDirectory);
}

utf8string NormalizeLanguageName(const utf8string& name)
{
    utf8string lowered = AsciiToLower(name);
    lowered.Remove(".lproj");

    QVVector<utf8string> pieces = lowered.Split("-");
    if (pieces.size() > 1)
        pieces.pop_back();

    utf8string normalized;
    for (const utf8string& piece : pieces)
        normalized += normalized.empty() ? piece : "_" + piece;
    return normalized;
}

bool IsFacebookEnabled()
{
    return GetLuaGlobals().Get("doFacebook", true);
}

bool IsMoreGamesEnabled()
{
    return GetLuaGlobals().Get("doMoreGames", true);
}

utf8string GetBuildIdentifier()
{
    return GetLuaGlobals().Get("BUILD_IDENTIFIER", "");
}

utf8string GetEngineRevision()
{
    return "207864";
}

utf8string GetVersionString()
{
    return "win_" + GetEngineRevision();
}

utf8string GetPlatformName()
{
    return "WIN";
}

utf8string GetUniqueDeviceId()
{
    return GetLuaGlobal("QV")["registry"].Get("uniqueDeviceId", "");
}

} // namespace QV
