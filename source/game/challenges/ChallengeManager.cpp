#include "source/game/challenges/ChallengeManager.h"

#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"
#include "source/cm/progress/Player.h"
#include "source/cm/world/Object.h"
#include "source/game/level/MorLevel.h"

using QV::utf8string;

namespace
{

QV::LuaVar FindCurrentEntry()
{
    const Player* player = GetCurrentPlayer();
    return player ? QV::GetLuaGlobal("challenges").GetAt(player->GetEpisode()).GetAt(player->GetLevelIndex())
                  : QV::LuaVar();
}

/// A method of the manager that passes its arguments on to that hook of the challenge.
template <class Result, class... Arguments>
auto Forward(Result (Challenge::*hook)(Arguments...))
{
    return [hook](ChallengeManager& manager, Arguments... arguments) -> Result {
        const std::shared_ptr<Challenge> challenge = QV::SharedFrom(manager.GetChallenge());
        return challenge ? (challenge.get()->*hook)(arguments...) : Result();
    };
}

} // namespace

ChallengeManager::ChallengeManager() : ChallengeManager(FindCurrentEntry()) {}

ChallengeManager::ChallengeManager(const QV::LuaVar& entry)
{
    SetLuaClass("ChallengeManager");
    if (QV::ObjectFactory* factory = QV::GetServices().objectFactory)
        challenge = factory->CreateSharedObjectFromDescription<Challenge>(entry);
    if (challenge)
        challenge->manager = this;
}

ChallengeManager::~ChallengeManager()
{
    if (challenge)
        challenge->manager = nullptr;
}

void ChallengeManager::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<ChallengeManager, LuaObject>(state, "ChallengeManager")
        .Method("setupEventChallenge", Forward(&Challenge::SetupEvent))
        .Method("onEventProgress", Forward(&Challenge::OnEventProgress))
        .Method("onEventCompleted", Forward(&Challenge::OnEventCompleted))
        .Method("onEventFailed", Forward(&Challenge::OnEventFailed))
        .Method("onMouseFound", Forward(&Challenge::OnMouseFound))
        .Method("onMouseHidden", Forward(&Challenge::OnMouseHidden))
        .Method("onRestock", Forward(&Challenge::OnRestock))
        .Method("onGrowProductsPicked", Forward(&Challenge::OnGrowProductsPicked))
        .Method("onHandsBurned", Forward(&Challenge::OnHandsBurned))
        .Method("onStartPreparing", Forward(&Challenge::OnStartPreparing))
        .Method("onBecomeAvailable", Forward(&Challenge::OnBecomeAvailable))
        .Method("onDecay", Forward(&Challenge::OnDecay))
        .Method("onDeactivate", Forward(&Challenge::OnDeactivate));
}

void ChallengeManager::Tick(int ms, float elapsedShiftTime)
{
    if (!IsOpen())
        return;
    shiftTime = elapsedShiftTime;
    challenge->Update(ms);
}

bool ChallengeManager::Check(int star)
{
    if (!IsOpen() || !challenge->OnStarReached(star))
        return false;
    Complete();
    return true;
}

bool ChallengeManager::CheckAtShiftEnd()
{
    if (IsOpen() && !completedAtShiftEnd && challenge->IsGoalReached())
    {
        completedAtShiftEnd = true;
        if (MorLevel* level = GetCurrentMorLevel())
            level->OnChallengeCompleted();
    }
    return completed || completedAtShiftEnd;
}

void ChallengeManager::Complete()
{
    if (!IsOpen())
        return;
    completed = true;
    if (MorLevel* level = GetCurrentMorLevel())
        level->OnChallengeCompleted();
}

void ChallengeManager::Fail(int finishDelayMs)
{
    // Ticks and hooks go on after the shift's end, but what was won there stays won.
    if (!IsOpen() || completedAtShiftEnd)
        return;
    failed = true;
    if (MorLevel* level = GetCurrentMorLevel())
        level->OnChallengeFailed(finishDelayMs);
}

void ChallengeManager::OnHeroWalk(float distance, const utf8string& walker)
{
    if (challenge && distance > 0)
        challenge->OnHeroWalk(distance, walker);
}

Challenge::ModifierPtr ChallengeManager::FilterScoreFloater(FloaterSequence* sequence, BonusFloater* floater,
                                                            const Challenge::ModifierPtr& root,
                                                            const Challenge::ModifierPtr& tail)
{
    return challenge ? challenge->FilterScoreFloater(sequence, floater, root, tail) : tail;
}

utf8string ChallengeManager::GetGoalText(const utf8string& suffix) const
{
    const QV::DataManager* data = QV::GetServices().dataManager;
    if (!challenge || !data)
        return {};
    utf8string text = data->GetText(challenge->GetDescription() + suffix);
    text.Replace("%g", QV::FormatGroupedNumber(challenge->GetGoal()));
    return text;
}

std::shared_ptr<QV::Image> ChallengeManager::GetIcon(const utf8string& suffix) const
{
    if (challenge && challenge->GetIcon())
        return challenge->GetIcon();

    const Player* player = GetCurrentPlayer();
    QV::ResourceManager* resources = QV::GetServices().resourceManager;
    if (!player || !resources)
        return nullptr;
    return resources->GetImage(QV::Format("challenge-icon%d", player->GetLevelIndex()) + suffix + ":" +
                               player->GetRoom());
}

float ChallengeManager::GetProgressFraction() const
{
    if (!challenge || challenge->GetTotalGoal() <= 0)
        return 0;
    return static_cast<float>(challenge->GetClampedProgress()) / static_cast<float>(challenge->GetTotalGoal());
}
