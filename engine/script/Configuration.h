#pragma once

#include "engine/core/text/utf8string.h"

// What the start-up scripts configure through Lua globals. Each call reads them anew, and gives the default when a
// global is missing, has another type, or there is no Lua state.

namespace QV
{

/// The folder of the texts, such as "en.lproj": from Steam when "useSteam" is true and it knows one, else from the
/// global "language".
utf8string GetLanguage();
/// The folder that "languageNameFromLCID" gives for a language name; "en.lproj" by default.
utf8string GetLanguageDirectory(const utf8string& name);
/// Lower case, without ".lproj" and without the region: "zh-Hans-CN" gives "zh_hans".
utf8string NormalizeLanguageName(const utf8string& name);

/// Both are true by default.
bool IsFacebookEnabled();
bool IsMoreGamesEnabled();

utf8string GetBuildIdentifier();
utf8string GetEngineRevision();
utf8string GetVersionString();
utf8string GetPlatformName();

/// The id that the player manager keeps in the registry; empty until it has loaded or made one.
utf8string GetUniqueDeviceId();

} // namespace QV
