#include "engine/io/players/PlayerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Rand.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/core/text/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/io/players/AbstractPlayer.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaState.h"
#include "engine/script/ObjectFactory.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace QV
{
namespace
{

constexpr const char* revisionsKey = "revisions";
constexpr const char* currentPlayerKey = "currentPlayer";
constexpr const char* gameVersionKey = "gameVersion";
constexpr const char* playersKey = "players";
constexpr const char* cannotBeKept = "its profiles cannot be kept: ";
/// Entries that give no profile are named up to this number, then counted.
constexpr int kNamedUnreadableEntries = 3;

utf8string GetSafeName(const utf8string& name)
{
    return MakeSafeFileName(name, true);
}

utf8string Excerpt(const utf8string& text)
{
    constexpr int maxLength = 100;
    return text.Substr(0, maxLength);
}

utf8string MakeDeviceId()
{
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    std::string id(RegistryFile::kDeviceIdLength, ' ');
    for (char& character : id)
    {
        character = alphabet[GetRandom().NextInt(static_cast<int>(alphabet.size()))];
    }
    return id;
}

bool IsProfileClass(LuaState& state, const utf8string& className)
{
    const LuaVar profileBase = state.GetClass(AbstractPlayer::luaClassName);
    for (LuaVar luaClass = state.GetClass(className); luaClass.IsTable(); luaClass = luaClass.RawGet("super"))
    {
        if (luaClass.RawEquals(profileBase))
        {
            return true;
        }
    }
    return false;
}

/// Which classes are those of profiles, each asked once: a file may hold many thousands of entries.
class ProfileClasses
{
public:
    explicit ProfileClasses(LuaState& state) : state(state), classKey(LuaVar::MakeString(&state, "class")) {}

    bool IsProfileEntry(const LuaVar& entry)
    {
        // Saved data holds no metatables, and a class that is not a text names none.
        const LuaVar luaClass = entry.RawGet(classKey);
        const std::string_view className = luaClass.IsString() ? luaClass.ToStringView() : std::string_view();
        auto known = isProfileClass.find(className);
        if (known == isProfileClass.end())
        {
            known = isProfileClass.emplace(className, IsProfileClass(state, utf8string(className))).first;
        }
        return known->second;
    }

private:
    LuaState& state;
    const LuaVar classKey;
    std::map<std::string, bool, std::less<>> isProfileClass;
};

} // namespace

PlayerManager::PlayerManager(ObjectFactory* factory, LuaState* state, const utf8string& savedDataDir, bool scramble)
    : iTask("PlayerManager"), factory(factory), state(state), file(state, savedDataDir, scramble),
      registryFile(state, savedDataDir)
{
    LoadDeviceRegistry();
}

PlayerManager::~PlayerManager() = default;

void PlayerManager::Load()
{
    // A run that was killed while it saved the profiles may have left the temporary file, and a start saves them only
    // when the file names a current player and can be read.
    file.RemoveLeftoverOfSave();
    file.Read([this](const LuaVar& saved) {
        std::optional<std::string> problem = LoadSaved(saved);
        if (problem)
        {
            Forget();
        }
        return problem;
    });
}

bool PlayerManager::Save()
{
    const LuaVar saved = MakeSavedTable();
    RecordRevisions();
    return file.Write(saved);
}

void PlayerManager::RecordRevisions()
{
    for (const auto& player : players)
    {
        revisions[GetSafeName(player->GetName())] = player->GetRevision();
    }
}

std::optional<std::string> PlayerManager::LoadSaved(const LuaVar& saved)
{
    // Each step gives up once the read is late, whatever it then says.
    const auto refusal = [this](std::string problem) {
        return state->IsSavedDataReadLate() ? std::string(LuaState::kReadTooSlow) : problem;
    };
    const LuaVar savedEntries = saved.GetField(playersKey);
    const std::optional<std::vector<ListedEntry>> entries = ListEntries(savedEntries);
    if (!entries)
    {
        return std::string(LuaState::kReadTooSlow);
    }
    if (auto problem = FindOversizedProfiles(*entries))
    {
        return refusal(*problem);
    }
    for (const auto& [name, revision] : saved.GetField(revisionsKey))
    {
        revisions[name.ToString()] = revision.ToInt();
    }
    gameVersion = saved.Get(gameVersionKey, gameVersion);
    const bool isComplete = LoadProfiles(*entries) && (savedEntries.IsTable() || savedEntries.IsNil());

    utf8string currentName;
    const bool namesCurrent = saved.Read(currentPlayerKey, currentName) && !players.empty();
    if (!players.empty())
    {
        const auto named = namesCurrent ? FindByExactName(currentName) : nullptr;
        SetCurrentPlayer(named ? named : players.back());
        LoadCurrentSections(*entries);
    }
    // What is read must be saved again, or all that is played from now on would be lost.
    std::string problem;
    const LuaVar text = state->IsSavedDataReadLate()
                            ? LuaVar(state)
                            : state->ComposeCheckedText(MakeSavedTable(), PlayersFile::tableName, problem);
    if (text.IsNil())
    {
        return refusal(cannotBeKept + problem);
    }

    if (!isComplete)
    {
        file.KeepCopy();
    }
    // Once the file is kept, what was read of it replaces it, or every start would keep another copy and log again.
    if (namesCurrent || !isComplete)
    {
        RecordRevisions();
        file.WriteText(text);
    }
    return std::nullopt;
}

std::optional<std::vector<PlayerManager::ListedEntry>> PlayerManager::ListEntries(const LuaVar& entries) const
{
    ProfileClasses profileClasses(*state);
    const LuaVar nameKey = LuaVar::MakeString(state, "_name");
    std::vector<ListedEntry> listed;
    for (const auto& [position, entry] : entries.InIndexOrder())
    {
        if (state->IsSavedDataReadLate())
        {
            return std::nullopt;
        }
        listed.push_back({entry, entry.RawGet(nameKey), profileClasses.IsProfileEntry(entry)});
    }
    return listed;
}

void PlayerManager::LoadCurrentSections(std::span<const ListedEntry> entries) const
{
    const LuaVar currentName = LuaVar::MakeString(state, currentPlayer->GetName());
    for (const ListedEntry& listed : entries)
    {
        if (listed.name.RawEquals(currentName))
        {
            currentPlayer->LoadDelegates(listed.entry);
        }
    }
}

void PlayerManager::Forget()
{
    SetCurrentPlayer(nullptr);
    players.clear();
    revisions.clear();
    gameVersion.Clear();
}

std::optional<std::string> PlayerManager::FindOversizedProfiles(std::span<const ListedEntry> entries)
{
    constexpr std::int64_t limit = LuaState::kMaxLoadedDataBytes;
    // Measuring a few profiles would cost as much as making them, and the load checks what it made.
    constexpr std::size_t fewEntries = 16;
    if (entries.size() <= fewEntries)
    {
        return std::nullopt;
    }

    // Profiles whose entries differ only in their names save alike but for their names, so one of each kind is made
    // and measured. What a kind takes alone, without the indent of the file, is the least that it takes there.
    std::map<std::string, std::int64_t, std::less<>> sizeOfKind;
    std::int64_t total = 0;
    for (const auto& [entry, name, namesProfileClass] : entries)
    {
        if (state->IsSavedDataReadLate())
        {
            return LuaState::kReadTooSlow;
        }
        // An entry that gives no profile is not saved.
        if (!namesProfileClass)
        {
            continue;
        }

        const LuaVar measured = MakeMeasuredEntry(entry);
        std::int64_t size = 0;
        if (const LuaVar kindText = state->ComposeSavedText(measured, "kind"); kindText.IsString())
        {
            auto [kind, isNew] = sizeOfKind.try_emplace(std::string(kindText.ToStringView()), 0);
            if (isNew)
            {
                kind->second = MeasureProfile(measured, limit - total);
            }
            size = kind->second;
        }
        else
        {
            // Keys that no profile saves can make an entry too large to name its kind.
            size = MeasureProfile(measured, limit - total);
        }

        if (size > 0 && name.IsString())
        {
            size += std::ssize(name.ToStringView());
        }
        total += size;
        if (total > limit)
        {
            return Format("its profiles would take more than %jd bytes to save, half of what saved data may hold, "
                          "which leaves no room for what is played next",
                          static_cast<std::intmax_t>(limit))
                .str();
        }
    }
    return std::nullopt;
}

LuaVar PlayerManager::MakeMeasuredEntry(const LuaVar& entry)
{
    const LuaVar measured = state->NewTable();
    for (const auto& [key, value] : entry)
    {
        measured.RawSetValue(key, value);
    }
    measured.RawSet("_name", "");
    // The current player's sections are saved from the delegates, which keep only what they understand.
    for (const PlayerDataDelegate* delegate : GetDelegates())
    {
        measured.RawSetValue(LuaVar::MakeString(state, delegate->GetKey()), LuaVar(state));
    }
    return measured;
}

std::int64_t PlayerManager::MeasureProfile(const LuaVar& entry, std::int64_t maxBytes) const
{
    const auto player = CreatePlayer(entry);
    if (!player)
    {
        return 0;
    }
    LuaVar saved = state->NewTable();
    player->Save(saved);
    const LuaVar text = state->ComposeSavedText(saved, "profile", maxBytes);
    return text.IsString() ? std::ssize(text.ToStringView()) : maxBytes + 1;
}

LuaVar PlayerManager::MakeSavedTable() const
{
    LuaVar saved = state->NewTable();
    LuaVar entries = saved[playersKey].AssignNewTable();
    for (const auto& player : players)
    {
        LuaVar entry = entries.AppendNewTable();
        player->Save(entry);
    }

    const LuaVar savedRevisions = saved[revisionsKey].AssignNewTable();
    for (const auto& [name, revision] : revisions)
    {
        savedRevisions.SetField(name, revision);
    }
    for (const auto& player : players)
    {
        savedRevisions.SetField(GetSafeName(player->GetName()), player->GetRevision());
    }
    if (currentPlayer)
    {
        saved[currentPlayerKey] = currentPlayer->GetName();
    }
    if (!gameVersion.empty())
    {
        saved[gameVersionKey] = gameVersion;
    }
    return saved;
}

void PlayerManager::AddPlayer(const std::shared_ptr<AbstractPlayer>& player, bool atFront)
{
    if (!player)
    {
        return;
    }
    if (players.empty())
    {
        SetCurrentPlayer(player);
    }
    players.insert(atFront ? players.begin() : players.end(), player);
}

void PlayerManager::DeletePlayer(const utf8string& name)
{
    const auto exact = FindByExactName(name);
    const auto player = exact ? exact : FindPlayerFile(name);
    if (!player)
    {
        return;
    }
    if (player == currentPlayer)
    {
        SetCurrentPlayer(nullptr);
    }

    // A revision above the profile's own keeps a merge from bringing it back.
    int& revision = revisions[GetSafeName(player->GetName())];
    revision = std::min(revision, INT_MAX - 1) + 1;

    std::erase(players, player);
    Save();
}

void PlayerManager::SelectPlayer(const utf8string& name)
{
    if (const auto player = FindByExactName(name))
    {
        SetCurrentPlayer(player);
    }
    Save();
}

void PlayerManager::SetCurrentPlayer(const std::shared_ptr<AbstractPlayer>& player)
{
    if (currentPlayer)
    {
        currentPlayer->SetCurrent(false);
    }
    currentPlayer = player;
    if (currentPlayer)
    {
        currentPlayer->SetCurrent(true);
    }
    state->GetGlobals().SetField("player", currentPlayer ? currentPlayer->GetLuaTable() : LuaVar(state));
}

std::shared_ptr<AbstractPlayer> PlayerManager::FindPlayerFile(const utf8string& name) const
{
    if (name.empty())
    {
        return currentPlayer ? FindBySafeName(currentPlayer->GetName()) : nullptr;
    }
    return FindBySafeName(name);
}

bool PlayerManager::HasPlayer(const utf8string& name) const
{
    return FindBySafeName(name) != nullptr;
}

int PlayerManager::GetRevision(const utf8string& name) const
{
    const auto found = revisions.find(GetSafeName(name));
    return found != revisions.end() ? found->second : AbstractPlayer::firstRevision;
}

void PlayerManager::InitGameVersion()
{
    if (gameVersion.empty())
    {
        gameVersion = GetVersionString();
    }
}

const utf8string& PlayerManager::LoadDeviceRegistry()
{
    if (!deviceId.empty())
    {
        return deviceId;
    }
    const LuaVar registry = registryFile.Load();
    deviceId = registry.Get(RegistryFile::kDeviceIdKey, "");
    if (deviceId.empty())
    {
        deviceId = MakeDeviceId();
        registry.SetField(RegistryFile::kDeviceIdKey, deviceId);
        registryFile.Save();
    }
    return deviceId;
}

void PlayerManager::LoadPlayersFromBuffer(std::string text)
{
    if (!state->IsValidBuffer(text, true))
    {
        QV_LOG("LoadPlayersFromBuffer: error not a valid lua script:\n%s", Excerpt(text).c_str());
        return;
    }
    const LuaVar saved = state->LoadData(text, PlayersFile::tableName);
    if (!saved.IsTable())
    {
        QV_LOG("LoadPlayersFromBuffer: no playerManager table found:\n%s", Excerpt(text).c_str());
        return;
    }

    MergeOutcome strongest = MergeOutcome::Rejected;
    for (const auto& [position, entry] : saved.GetField(playersKey).InIndexOrder())
    {
        strongest = std::max(strongest, MergeEntry(entry));
    }
    if (strongest != MergeOutcome::Rejected)
    {
        SendAppMessage(Message::WithValue(MessageId::PlayersChanged, strongest == MergeOutcome::MergedIntoCurrent));
    }
}

void PlayerManager::Update(int /*ms*/)
{
    for (std::string& text : observedFile.TakeReceived())
    {
        LoadPlayersFromBuffer(std::move(text));
    }
}

std::shared_ptr<AbstractPlayer> PlayerManager::CreatePlayer(const LuaVar& entry) const
{
    // A saved file is outside input, and classes other than profiles run code that they find in a description.
    if (!IsProfileClass(*state, entry.Get("class", "")))
    {
        return nullptr;
    }
    return factory->CreateSharedObjectFromDescription<AbstractPlayer>(entry);
}

std::shared_ptr<AbstractPlayer> PlayerManager::FindByExactName(const utf8string& name) const
{
    const auto found = std::ranges::find_if(players, [&](const auto& player) { return player->GetName() == name; });
    return found != players.end() ? *found : nullptr;
}

std::shared_ptr<AbstractPlayer> PlayerManager::FindBySafeName(const utf8string& name) const
{
    const utf8string safeName = GetSafeName(name);
    const auto found =
        std::ranges::find_if(players, [&](const auto& player) { return GetSafeName(player->GetName()) == safeName; });
    return found != players.end() ? *found : nullptr;
}

bool PlayerManager::LoadProfiles(std::span<const ListedEntry> entries)
{
    int unreadable = 0;
    for (const auto& [entry, name, namesProfileClass] : entries)
    {
        if (state->IsSavedDataReadLate())
        {
            break;
        }
        if (const auto player = namesProfileClass ? CreatePlayer(entry) : nullptr)
        {
            players.push_back(player);
        }
        else if (++unreadable <= kNamedUnreadableEntries)
        {
            QV_LOG_ERROR("A profile of the players file cannot be read:\n%s", Excerpt(entry.ToDebugString()).c_str());
        }
    }
    if (unreadable > kNamedUnreadableEntries)
    {
        QV_LOG_ERROR("%d more profiles of the players file cannot be read.", unreadable - kNamedUnreadableEntries);
    }
    return unreadable == 0;
}

PlayerManager::MergeOutcome PlayerManager::MergeEntry(const LuaVar& entry)
{
    const auto incoming = CreatePlayer(entry);
    if (!incoming)
    {
        QV_LOG("LoadPlayersFromBuffer: could not parse a player:\n%s", Excerpt(entry.ToDebugString()).c_str());
        return MergeOutcome::Rejected;
    }
    const utf8string& name = incoming->GetName();
    const int revision = incoming->GetRevision();
    if (revision < GetRevision(name))
    {
        QV_LOG("LoadPlayersFromBuffer: player revision too low: %d vs %d", revision, GetRevision(name));
        return MergeOutcome::Rejected;
    }

    const auto existing = FindPlayerFile(name);
    if (!existing)
    {
        QV_LOG("LoadPlayersFromBuffer: Adding new player '%s'", name.c_str());
        AddPlayer(incoming);
    }
    else if (existing == currentPlayer && revision >= existing->GetRevision())
    {
        QV_LOG("LoadPlayersFromBuffer: Merging current player '%s'", name.c_str());
        existing->Merge(*incoming);
        return MergeOutcome::MergedIntoCurrent;
    }
    else if (revision > existing->GetRevision())
    {
        QV_LOG("LoadPlayersFromBuffer: Replacing player '%s'", name.c_str());
        std::ranges::replace(players, existing, incoming);
    }
    else if (revision == existing->GetRevision())
    {
        QV_LOG("LoadPlayersFromBuffer: Merging players '%s'", name.c_str());
        existing->Merge(*incoming);
    }
    return MergeOutcome::Accepted;
}

} // namespace QV
