#pragma once

#include "engine/core/iTask.h"
#include "engine/core/text/utf8string.h"
#include "engine/io/players/ObservedPlayerFile.h"
#include "engine/io/players/PlayersFile.h"
#include "engine/io/players/SurpriseBoxState.h"
#include "engine/script/LuaVar.h"
#include "engine/script/RegistryFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace QV
{

class AbstractPlayer;
class ObjectFactory;

/// Keeps the player profiles, knows the current one (the Lua global "player") and saves them all in the players file.
///
/// Revisions, FindPlayerFile and HasPlayer know a player by the safe file name of its name, which two names can share:
/// whoever creates a profile must refuse a name for which HasPlayer is true.
/// Enter the manager in the services before calling Load or adding a player: profiles find it there.
class PlayerManager : public iTask
{
public:
    /// Also reads or creates the device id. `savedDataDir` is created when missing.
    PlayerManager(ObjectFactory* factory, LuaState* state, const utf8string& savedDataDir, bool scramble = true);
    ~PlayerManager() override;

    /// Reads the players file, once at start-up. Afterwards there is a current player unless there are no profiles.
    void Load();

    /// Writes all profiles, all or nothing; they are on the disk when it answers true. A failure is logged.
    bool Save();

    /// The first player of an empty list becomes current. Does not save.
    void AddPlayer(const std::shared_ptr<AbstractPlayer>& player, bool atFront = false);

    /// Removes the player for good and saves. Deleting the current player leaves none current.
    void DeletePlayer(const utf8string& name);

    /// Makes the player of exactly this name current, if there is one, and saves either way.
    void SelectPlayer(const utf8string& name);

    /// May be empty. Does not save.
    void SetCurrentPlayer(const std::shared_ptr<AbstractPlayer>& player);

    const std::shared_ptr<AbstractPlayer>& GetCurrentPlayer() const { return currentPlayer; }
    const std::vector<std::shared_ptr<AbstractPlayer>>& GetPlayers() const { return players; }

    /// An empty name stands for the current player's.
    std::shared_ptr<AbstractPlayer> FindPlayerFile(const utf8string& name) const;
    bool HasPlayer(const utf8string& name) const;

    /// The revision last recorded under the name, which outlives a deleted player; 1 when there is none.
    int GetRevision(const utf8string& name) const;

    /// Records this build's version as the one that the profiles started with, unless they have one.
    void InitGameVersion();
    const utf8string& GetGameVersion() const { return gameVersion; }

    /// The installation's id, kept with the settings in "registry.lua" and made on first use.
    const utf8string& LoadDeviceRegistry();

    SurpriseBoxState& GetSurpriseBoxState() { return surpriseBoxes; }
    std::vector<PlayerDataDelegate*> GetDelegates() { return {&surpriseBoxes}; }

    /// Merges another copy of the players file, plain or scrambled, and queues MessageId::PlayersChanged when that
    /// concerned a profile. The current player's object is never replaced.
    void LoadPlayersFromBuffer(std::string text);
    ObservedPlayerFile& GetObservedFile() { return observedFile; }

    /// Merges what the observed file has received.
    void Update(int ms) override;

private:
    /// In ascending order of what listeners have to refresh.
    enum class MergeOutcome
    {
        Rejected,
        Accepted,
        MergedIntoCurrent,
    };

    /// An entry of the saved players list, with what the load asks of it at each step. A list can hold many thousands
    /// of entries, so it is walked once.
    struct ListedEntry
    {
        LuaVar entry;
        LuaVar name;
        bool namesProfileClass = false;
    };

    /// Takes the profiles of a saved table; why they cannot be used, if they cannot.
    std::optional<std::string> LoadSaved(const LuaVar& saved);
    /// The entries of the saved list in its order; nothing once the read is late.
    std::optional<std::vector<ListedEntry>> ListEntries(const LuaVar& entries) const;
    /// The current player's data sections may be spread over several entries of its name: the delegates take them all.
    void LoadCurrentSections(std::span<const ListedEntry> entries) const;
    /// Drops what LoadSaved took.
    void Forget();
    /// Each player's revision, over the one recorded under its name.
    void RecordRevisions();
    /// Why the entries would make profiles that take more than a file that is read may hold, found without making them
    /// all.
    std::optional<std::string> FindOversizedProfiles(std::span<const ListedEntry> entries);
    /// A copy of the entry without what is counted apart or may be saved shorter: its name and the delegates' sections.
    LuaVar MakeMeasuredEntry(const LuaVar& entry);
    /// The bytes that the entry's profile takes in a saved text; more than maxBytes when it takes more.
    std::int64_t MeasureProfile(const LuaVar& entry, std::int64_t maxBytes) const;
    /// What Save writes, with the players' revisions over those recorded.
    LuaVar MakeSavedTable() const;

    std::shared_ptr<AbstractPlayer> CreatePlayer(const LuaVar& entry) const;
    std::shared_ptr<AbstractPlayer> FindByExactName(const utf8string& name) const;
    std::shared_ptr<AbstractPlayer> FindBySafeName(const utf8string& name) const;
    /// False when an entry gave no profile.
    bool LoadProfiles(std::span<const ListedEntry> entries);
    MergeOutcome MergeEntry(const LuaVar& entry);

    ObjectFactory* factory;
    LuaState* state;
    PlayersFile file;
    RegistryFile registryFile;
    ObservedPlayerFile observedFile;
    SurpriseBoxState surpriseBoxes;
    std::vector<std::shared_ptr<AbstractPlayer>> players;
    std::shared_ptr<AbstractPlayer> currentPlayer;
    std::map<utf8string, int> revisions;
    utf8string gameVersion;
    utf8string deviceId;
};

} // namespace QV
