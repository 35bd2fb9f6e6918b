#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace QV
{

/// Receives Steam's answers about the user's statistics, from inside Steam::RunCallbacks.
class SteamStatsListener
{
public:
    virtual ~SteamStatsListener() = default;

    /// Also for other games' statistics.
    virtual void OnUserStatsReceived(std::uint64_t gameId, bool succeeded) = 0;
    virtual void OnUserStatsStored() {}
    virtual void OnUserAchievementStored() {}
};

/// What the game asks of Steam. This class is the answer of a machine without it; a test may put a subclass in its
/// place.
class Steam
{
public:
    virtual ~Steam() = default;

    static Steam& Get();
    /// Not owned. Null brings the default back.
    static void Replace(Steam* replacement);

    /// Connects to a running Steam client, and tells whether there is one.
    virtual bool Init() { return false; }
    virtual void Shutdown() {}

    /// Whether the API context is initialised.
    virtual bool IsAvailable() const { return false; }
    /// Steam's own name for it, such as "english".
    virtual std::string GetCurrentGameLanguage() const { return {}; }

    virtual std::uint64_t GetAppID() const { return 0; }
    virtual bool IsLoggedOn() const { return false; }

    // Achievements. They can be read and set once the requested statistics have arrived.
    virtual bool RequestCurrentStats() { return false; }
    virtual bool GetAchievement(const char* /*apiName*/) { return false; }
    /// The key is "name" or "desc". The answer may be null.
    virtual const char* GetAchievementDisplayAttribute(const char* /*apiName*/, const char* /*key*/) { return nullptr; }
    virtual bool SetAchievement(const char* /*apiName*/) { return false; }
    virtual bool StoreStats() { return false; }

    /// Delivers the answers that have arrived.
    virtual void RunCallbacks() {}
    /// There is one listener, which lives as long as this object.
    void SetStatsListener(std::unique_ptr<SteamStatsListener> listener) { statsListener = std::move(listener); }
    SteamStatsListener* GetStatsListener() const { return statsListener.get(); }

private:
    std::unique_ptr<SteamStatsListener> statsListener;
};

} // namespace QV
