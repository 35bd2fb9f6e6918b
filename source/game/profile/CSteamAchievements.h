#pragma once

#include "engine/platform/Steam.h"

#include <vector>

struct SteamAchievementRecord
{
    /// The trophy's index.
    int id = 0;
    std::string apiName;
    /// These three are Steam's, once the statistics have arrived.
    std::string name;
    std::string description;
    bool achieved = false;
};

/// Mirrors the trophies as Steam achievements. It asks for the user's statistics once, when it is made, and can set
/// nothing until they have arrived.
class CSteamAchievements : public QV::SteamStatsListener
{
public:
    explicit CSteamAchievements(QV::Steam& steam);

    /// The program's one object, which Steam holds from the first call on. Null while Steam is not available.
    static CSteamAchievements* Get();
    static std::string ApiNameOf(int trophyIndex);

    bool RequestStats();
    /// True when Steam has stored it.
    bool SetAchievement(const std::string& apiName);
    void OnUserStatsReceived(std::uint64_t gameId, bool succeeded) override;

    const std::vector<SteamAchievementRecord>& GetRecords() const { return records; }

private:
    QV::Steam& steam;
    std::uint64_t appId;
    std::vector<SteamAchievementRecord> records;
    bool initialized = false;
};
