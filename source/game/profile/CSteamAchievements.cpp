#include "source/game/profile/CSteamAchievements.h"

namespace
{

constexpr std::size_t MaxNameBytes = 127;
constexpr std::size_t MaxDescriptionBytes = 255;

/// By trophy index.
constexpr const char* InitialNames[] = {
    "First steps",     "baby_ive_got_news",      "an_unexpected_visitor",    "and_the_winner_is",
    "a_mistery_guest", "pushing_too_hard",       "an_unusual_doctor",        "the_miracle_of_life",
    "true_commitment", "moms_shopping_know_how", "hard_working_chef",        "mice_catcher",
    "friends_forever", "among_the_stars",        "challenge_what_challenge", "colorful_room",
};

std::string Shortened(const char* text, std::size_t maxBytes)
{
    return std::string(text ? text : "").substr(0, maxBytes);
}

} // namespace

CSteamAchievements::CSteamAchievements(QV::Steam& steam) : steam(steam), appId(steam.GetAppID())
{
    for (int id = 0; id < std::ssize(InitialNames); ++id)
        records.push_back({id, ApiNameOf(id), InitialNames[id], {}, false});
    RequestStats();
}

CSteamAchievements* CSteamAchievements::Get()
{
    QV::Steam& steam = QV::Steam::Get();
    if (!steam.IsAvailable())
        return nullptr;
    if (!steam.GetStatsListener())
        steam.SetStatsListener(std::make_unique<CSteamAchievements>(steam));
    return dynamic_cast<CSteamAchievements*>(steam.GetStatsListener());
}

std::string CSteamAchievements::ApiNameOf(int trophyIndex)
{
    return "STEAM_TROPHY" + std::to_string(trophyIndex + 1);
}

bool CSteamAchievements::RequestStats()
{
    return steam.IsLoggedOn() && steam.RequestCurrentStats();
}

bool CSteamAchievements::SetAchievement(const std::string& apiName)
{
    if (!initialized)
        return false;
    steam.SetAchievement(apiName.c_str());
    return steam.StoreStats();
}

void CSteamAchievements::OnUserStatsReceived(std::uint64_t gameId, bool succeeded)
{
    if (gameId != appId || !succeeded)
        return;
    initialized = true;
    for (SteamAchievementRecord& record : records)
    {
        const char* apiName = record.apiName.c_str();
        record.achieved = steam.GetAchievement(apiName);
        record.name = Shortened(steam.GetAchievementDisplayAttribute(apiName, "name"), MaxNameBytes);
        record.description = Shortened(steam.GetAchievementDisplayAttribute(apiName, "desc"), MaxDescriptionBytes);
    }
}
