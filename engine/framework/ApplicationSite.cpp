#include "engine/framework/Application.h"

#include "engine/core/Log.h"
#include "engine/core/SystemServices.h"
#include "engine/core/text/Format.h"
#include "engine/core/text/Url.h"
#include "engine/framework/GameWindowGLFW.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaState.h"

namespace QV
{

namespace
{

constexpr std::pair<const char*, const char*> LanguageCodes[] = {
    {"de.lproj", "de-DE"},        {"en.lproj", "en-US"},        {"es.lproj", "es-ES"}, {"fr.lproj", "fr-FR"},
    {"id.lproj", "id-ID"},        {"ja.lproj", "ja-JP"},        {"ko.lproj", "ko-KR"}, {"nl.lproj", "nl-NL"},
    {"it.lproj", "it-IT"},        {"pl.lproj", "pl-PL"},        {"pt.lproj", "pt-BR"}, {"ru.lproj", "ru-RU"},
    {"sv.lproj", "sv-SE"},        {"th.lproj", "th-TH"},        {"tl.lproj", "tl-PH"}, {"vi.lproj", "vi-VN"},
    {"zh-hans.lproj", "zh-HANS"}, {"zh-hant.lproj", "zh-HANT"},
};

/// Empty when the site has no code for the language.
utf8string GetSiteLanguage(const utf8string& folder)
{
    for (const auto& [knownFolder, code] : LanguageCodes)
    {
        if (folder == knownFolder)
            return code;
    }
    return folder.Contains("-") ? folder : utf8string();
}

} // namespace

utf8string Application::BuildSiteUrl(const utf8string& urlKey, const utf8string& action, const utf8string& id,
                                     const std::vector<utf8string>& replacements)
{
    Url url(GetLuaGlobal(urlKey).ToString());
    url.SetParameter("ac", action);
    if (const utf8string language = GetSiteLanguage(GetLanguage()); !language.empty())
        url.SetParameter("lang", language);
    url.SetParameter("game", GetLuaGlobal("onlineGameName").ToString());
    if (!id.empty())
        url.SetParameter("id", id);
    url.SetParameter("pf", utf8string::ToLower(GetPlatformName()));
    url.SetParameter("udid", playerManager ? playerManager->LoadDeviceRegistry() : utf8string());
    url.SetParameter("mobredir", "0");

    int number = 0;
    for (const utf8string& replacement : replacements)
        url.SetParameter("replace" + IntToString(++number), replacement);
    return url.ToString();
}

void Application::OpenUrlWithParameters(const utf8string& urlKey, const utf8string& action, const utf8string& id,
                                        const std::vector<utf8string>& replacements)
{
    ShellOpen(window.get(), BuildSiteUrl(urlKey, action, id, replacements));
}

void Application::SendToSite(int site, const utf8string& text)
{
    QV_LOG("SendToSite: (%d) '%s'", site, text.c_str());
}

} // namespace QV
