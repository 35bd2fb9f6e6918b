#include "source/game/profile/MorTrophyManager.h"

#include "engine/core/Services.h"
#include "engine/script/LuaClass.h"
#include "source/game/profile/CSteamAchievements.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/TrophyRules.h"

namespace
{

constexpr const char* ClassName = "MorTrophyManager";

bool UsesSteam()
{
    return QV::GetLuaGlobals().Get("useSteam", false) && QV::Steam::Get().IsAvailable();
}

Tally Measure(int index)
{
    MorPlayer* player = GetCurrentMorPlayer();
    return player ? MeasureTrophy(*player, index) : Tally{};
}

/// awardTrophy(index [, showPopup]). A method of one parameter gets several arguments as an array, and unlike one of
/// two parameters it may be called with fewer.
void AwardFromLua(MorTrophyManager& manager, const QV::LuaVar& arguments)
{
    const QV::LuaVar index = arguments.IsTable() ? arguments.GetAt(1) : arguments;
    if (!index.IsNil())
        manager.AwardTrophy(index.ToInt(), arguments.GetAt(2).ToBool());
}

} // namespace

MorTrophyManager::MorTrophyManager() : iTask(ClassName)
{
    SetLuaClass(ClassName);
    const int count = GetTotalTrophyCount();
    for (int index = 0; index < count; ++index)
        trophies.push_back(std::make_shared<Trophy>(Trophy::IdOf(index)));

    // Asks for the statistics now, so that they are there by the first award.
    CSteamAchievements::Get();
}

void MorTrophyManager::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<MorTrophyManager>(state, ClassName)
        .Method("getGoal", &MorTrophyManager::GetGoal)
        .Method("awardTrophy", &AwardFromLua)
        .Method("checkTrophyGoalReached", &MorTrophyManager::CheckTrophyGoalReached);
}

int MorTrophyManager::GetTotalTrophyCount()
{
    return QV::GetLuaGlobal("totalTrophyCount").ToInt();
}

void MorTrophyManager::Update(int /*ms*/)
{
    if (UsesSteam())
        QV::Steam::Get().RunCallbacks();
}

std::shared_ptr<Trophy> MorTrophyManager::GetTrophy(int index) const
{
    return index >= 0 && index < GetTrophyCount() ? trophies[index] : nullptr;
}

int MorTrophyManager::GetGoal(int index) const
{
    return Measure(index).goal;
}

int MorTrophyManager::GetProgress(int index) const
{
    return Measure(index).progress;
}

void MorTrophyManager::AwardTrophy(int index, bool showPopup)
{
    const std::shared_ptr<Trophy> trophy = GetTrophy(index);
    if (!trophy || !GetCurrentPlayer() || trophy->IsEarned())
        return;

    trophy->SetAwarded(true);
    if (showPopup)
        ShowTrophyPopup(index, QV::GetServices().gameTree);
    if (CSteamAchievements* achievements = UsesSteam() ? CSteamAchievements::Get() : nullptr)
        achievements->SetAchievement(CSteamAchievements::ApiNameOf(index));
}

int MorTrophyManager::CheckTrophy(int index, bool award)
{
    const Tally tally = Measure(index);
    if (award && tally.IsReached())
        AwardTrophy(index, true);
    return tally.progress;
}

void MorTrophyManager::CheckAllTrophies()
{
    const int count = std::min(GetTotalTrophyCount(), GetTrophyCount());
    for (int index = 0; index < count; ++index)
        CheckTrophyGoalReached(index);
}

void MorTrophyManager::ShowTrophyPopup(int index, QV::GameNode* parent)
{
    if (!parent)
        return;
    const Tally tally = Measure(index);
    popups.ShowTrophy(*parent, index, tally.goal, tally.progress);
}

void MorTrophyManager::ShowProductUnlockedPopup(const QV::utf8string& group, int step, QV::GameNode* parent)
{
    if (const Player* player = GetCurrentPlayer(); player && parent)
        popups.ShowProduct(*parent, player->GetRoom(), group, step);
}
