#include "source/game/challenges/Challenge.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"
#include "source/cm/world/sprite/SpriteExt.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/level/MorLevel.h"

namespace
{

constexpr int AlertBlinkPhaseMs = 200;

void ReportProgress(bool sparkle)
{
    if (MorLevel* level = GetCurrentMorLevel())
        level->OnChallengeProgress(sparkle);
}

} // namespace

Challenge::Challenge(const ChallengeTraits& traits) : traits(traits)
{
    SetLuaClass("Challenge");
}

void Challenge::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Challenge, LuaObject>(state, "Challenge");
}

void Challenge::Setup(const QV::LuaVar& entry)
{
    LuaObject::Setup(entry);
    entry.Read("description", description);
    entry.Read("id", id);
    entry.Read("bar", showsProgress);
    if (const QV::LuaVar value = entry.GetField("goal"); !value.IsNil())
        goal = value.ToInt();
    if (GetCurrentChallengeBar())
        ChooseIcon(entry);
}

void Challenge::ChooseIcon(const QV::LuaVar& entry)
{
    // "spriteName" only asks for a sprite's picture; it is "id" that names the sprite.
    if (entry.GetField("spriteName").IsString())
    {
        if (const SpriteExt* sprite = GetCurrentLevel()->GetSpriteExt(id))
            icon = sprite->GetImage();
        return;
    }
    const QV::utf8string imageId = entry.Get("challengeBarIcon", "");
    if (QV::ResourceManager* resources = QV::GetServices().resourceManager; resources && !imageId.empty())
        icon = resources->GetImage(imageId);
}

int Challenge::GetClampedProgress() const
{
    return progress <= 0 ? 0 : std::min(progress, goal);
}

void Challenge::SetProgress(int value)
{
    if (IsCompleted() || value == progress)
        return;
    const bool grew = value > progress;
    progress = value;
    UpdateBarAlert();
    ReportProgress(grew && ShowsEventProgress());
    CheckCompletion();
}

void Challenge::RefreshProgress()
{
    const int before = GetClampedProgress();
    UpdateProgress();
    // Here it is a fall that the bar answers with its sparkle.
    if (GetClampedProgress() != before)
        ReportProgress(before > progress);
    CheckCompletion();
}

void Challenge::CheckCompletion()
{
    if (HasCountGoal() && progress >= goal)
        Complete();
}

void Challenge::UpdateBarAlert()
{
    const float threshold = GetAlertFraction();
    const bool low = goal != 0 && static_cast<float>(progress) / static_cast<float>(goal) < threshold;
    if (threshold <= 0 || low == alertShown)
        return;
    alertShown = low;

    if (ChallengeBar* bar = GetCurrentChallengeBar())
        bar->SetWarning(low, AlertBlinkPhaseMs);
}

bool Challenge::OnStarReached(int star)
{
    return traits.threeStarsWin && star >= StarCount;
}

bool Challenge::IsGoalReached() const
{
    if (traits.atShiftEnd == ShiftEnd::FirstStar)
        return HasFirstStar();
    return traits.atShiftEnd == ShiftEnd::Won || progress >= goal;
}

void Challenge::Complete()
{
    if (manager)
        manager->Complete();
}

void Challenge::Fail(int finishDelayMs)
{
    if (manager)
        manager->Fail(finishDelayMs);
}

bool Challenge::IsCompleted() const
{
    return manager && manager->IsCompleted();
}

bool Challenge::IsWon() const
{
    return IsCompleted() || (manager && manager->IsCompletedAtShiftEnd());
}

bool Challenge::HasFailed() const
{
    return manager && manager->HasFailed();
}

float Challenge::GetShiftTime() const
{
    return manager ? manager->GetShiftTime() : 0;
}

float Challenge::GetSecondsSince(float shiftTime) const
{
    return (GetShiftTime() - shiftTime) / 1000;
}

bool Challenge::HasFirstStar()
{
    const MorLevel* level = GetCurrentMorLevel();
    return level && level->GetScore() >= level->GetStarScore(1);
}

Challenge* GetCurrentChallenge()
{
    const Level* level = GetCurrentLevel();
    const ChallengeManager* manager = level ? level->GetChallengeManager() : nullptr;
    return manager ? manager->GetChallenge() : nullptr;
}

QV::utf8string GetProductCategory(const QV::utf8string& product)
{
    const Level* level = GetCurrentLevel();
    return level ? level->GetLuaTable().GetField("productSettings").GetField(product).Get("category", "")
                 : QV::utf8string();
}
