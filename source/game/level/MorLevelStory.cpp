#include "source/game/level/MorLevel.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/sprite/Animation.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/Introductions.h"
#include "source/game/level/iLevelScene.h"
#include "source/game/profile/MorPlayer.h"

#include <cmath>

using namespace QV;

namespace
{

int GetStoryFadeMs()
{
    return GetLuaGlobal("storyFadeDuration").ToInt();
}

int GetBarsFadeMs(bool animated)
{
    return animated ? GetLuaGlobal("storyBarsDuration").ToInt() : 0;
}

} // namespace

float MorLevel::Speed::GetValue() const
{
    return timer ? Mix(start, end, timer->GetFraction()) : end;
}

void MorLevel::FadeSpeedTo(float target)
{
    AnimTree::CancelModifier(speed.timer);
    speed.start = speed.GetValue();
    speed.end = target;
    const float duration = static_cast<float>(GetStoryFadeMs()) * std::abs(target - speed.start);
    speed.timer = std::make_shared<ModifierFraction>(Truncate(duration));
    GetAnimationRoot()->Add(speed.timer);
}

void MorLevel::FadeBars(float hudAlpha, float barAlpha, int durationMs)
{
    for (const auto& [bar, alpha] : {std::pair(GetGuiHud(), hudAlpha), std::pair(GetGuiBar(), barAlpha)})
    {
        bar->RemoveAllModifiers();
        GetAnimationRoot()->Add(ModifierAlpha::CreateTo(bar, alpha, durationMs));
    }
}

void MorLevel::StartStory(bool animated, bool hideBars, bool playSound)
{
    if (!IsInStory())
    {
        if (playSound)
            PlaySample("ingamestorystarts:sound");
        FadeSpeedTo(0);
        if (hideBars && GetGuiHud() && GetGuiBar())
        {
            GetGuiBar()->SetTag(0);
            FadeBars(0, isGuiAtSide ? 1 : 0, GetBarsFadeMs(animated));
        }
    }
    Level::StartStory(animated, hideBars, playSound);
}

void MorLevel::EndStory(bool animated, bool restoreBars)
{
    const auto self = KeepAlive(this);
    const bool wasInStory = IsInStory();
    Level::EndStory(animated, restoreBars);
    if (wasInStory && !IsInStory() && restoreBars)
        EndStoryBars(animated);
}

void MorLevel::EndStoryBars(bool animated)
{
    if (!GetGuiHud() || !GetGuiBar())
        return;

    if (!HasShiftFinished() || showGuiBarsAfterShiftFinish)
    {
        GetGuiBar()->SetTag(1);
        if (hasSkipStory)
            FadeCoverOut();
        FadeSpeedTo(1);
        FadeBars(1, 1, GetBarsFadeMs(animated));
    }
    HideSkip();
    HideClickToContinue();
    EnableMenuButton(true);
}

void MorLevel::FadeCoverOut()
{
    const Scene* scene = GetCurrentScene();
    if (Sprite* cover = FindNamedDescendant<Sprite>(scene ? scene->GetDialogLayer() : nullptr, "COVER_", true))
        GetAnimationRoot()->Add(ModifierAlpha::CreateFromTo(cover, 1, 0, GetStoryFadeMs()));
}

void MorLevel::StartStoryTaskStart(const utf8string& taskName)
{
    Level::StartStoryTaskStart(taskName);
    if (!skip.storyButton)
        return;

    const bool isOffered = skip.storyButton->IsEnabled();
    if (MayShowSkip())
    {
        if (!isOffered && !skip.hiddenByTask)
            ShowSkip();
    }
    else if (isOffered && skip.hiddenByTask)
    {
        HideSkip();
    }
}

bool MorLevel::MayShowSkip() const
{
    const TaskSystem* tasks = GetTaskSystem();
    if (!IsInStory() || !allowSkipButton || !tasks || !tasks->IsAnyAnimationSkippable())
        return false;
    if (!tasks->IsAnyAnimationNonSkippableOnFirstTime())
        return true;

    MorPlayer* player = GetCurrentMorPlayer();
    return player && player->IsStorySeen(player->GetEpisode(), GetPlayerShiftNumber(*player), !player->shiftFinished);
}

void MorLevel::ApplyResetElements(const utf8string& taskName, bool flag)
{
    const auto self = KeepAlive(this);
    Level::ApplyResetElements(taskName, flag);
    if (iLevelScene* scene = GetCurrentLevelScene())
        scene->OnEndStoryTaskStart(taskName);
}

void MorLevel::SkipAllAnimations()
{
    hasSkipStory = true;
    Level::SkipAllAnimations();
}

void MorLevel::OnShiftStartEnd()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (isGamePlayLevel)
    {
        if (player && !IsPlayerOnChallengeShift(player) && !IsPlayerOnDailyShift(player))
            player->SetStorySeen(player->GetEpisode(), GetPlayerShiftNumber(*player), true, true);
        EndStoryBars(true);
    }
    if (player)
        Introductions(*this, *player).Play();
}

LuaVar MorLevel::GetAnimationDescription(const Animation& clip) const
{
    return GetLuaField("animationDescs")[clip.name];
}

utf8string MorLevel::GetAnimationSound(const Animation& clip) const
{
    const LuaVar sound = GetAnimationDescription(clip).GetField("sound");
    return sound.IsString() ? sound.ToString() : utf8string();
}

int MorLevel::GetAnimationHoldCycleDuration(const Animation& clip) const
{
    const LuaVar hold = GetAnimationDescription(clip).GetField("holdCycleDuration");
    if (hold.IsNumber())
        return Truncate(std::nearbyint(hold.ToFloat()));
    if (!hold.IsTable())
        return 0;

    const auto shortest = static_cast<float>(hold.GetAt(1).ToInt());
    const auto longest = static_cast<float>(hold.GetAt(2).ToInt());
    return Truncate(shortest + (longest - shortest) * GetRandom().NextFloat());
}

bool MorLevel::ShouldPlayAnimationInStory(const Animation& clip) const
{
    return GetAnimationDescription(clip).Get("shouldPlayInStoryMode", true);
}
