#include "source/game/level/MorLevel.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/text/Format.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/Label.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/WindowSize.h"
#include "source/game/profile/MorPlayer.h"

#include <cmath>

using namespace QV;

namespace
{

struct Celebration
{
    const char* screenEmitter;
    const char* indicatorEmitter;
    const char* textId;
    const char* soundId;
};

// The sounds are numbered from the last star to the first.
constexpr std::array<Celebration, StarCount> Celebrations = {{
    {"target_reached", "got_target", "MONEY_1STAR_REACHED", "3star_score_reached:sound"},
    {"expert_reached", "got_expert", "MONEY_2STAR_REACHED", "2star_score_reached:sound"},
    {"expert_reached", "got_expert", "MONEY_3STAR_REACHED", "1star_score_reached:sound"},
}};

constexpr int StarFadeMs = 400;
constexpr int StarHoldMs = 2000;
constexpr float EffectScale = 2;
constexpr float TextAboveIndicator = 50;

constexpr int ReachedFrame = 2;
constexpr int ReachedTag = 1;

/// Across the bar, the clip reaches far beyond it.
constexpr float ClipStart = -1000;
constexpr float ClipLength = 4000;
/// The tip, and so the coins that fly to it, go no further than this.
constexpr float TipLimit = 800;
constexpr float ScoreLabelGap = 5;

} // namespace

void MorLevel::UpdateScoreFloaters()
{
    const auto self = KeepAlive(this);
    const int shownScore = GetSettledScore();
    const StarFlags reached = starScores.GetReached(shownScore);

    FillScoreBar(shownScore, false);
    ShowScoreText(shownScore);
    AnnounceNewStars(reached);
    MarkReachedStars(reached);
}

bool MorLevel::HasStarIndicators() const
{
    return std::ranges::all_of(stars, [](const StarNodes& star) { return static_cast<bool>(star.indicator); });
}

void MorLevel::FillScoreBar(int shownScore, bool firstStarOnly)
{
    const Sprite* bar = display.scoreBar.Get();
    if (!bar || !HasStarIndicators() || starScores.maximum <= 0)
        return;

    const float length = isGuiAtSide ? bar->GetHeight() : bar->GetWidth();
    StarScores::Places places{};
    for (int index = 0; index < StarCount && length != 0; ++index)
    {
        const PointF indicator = stars[index].indicator->GetLocation();
        places[index] = std::abs(isGuiAtSide ? indicator.y - bar->GetBottom() : indicator.x - bar->GetLeft()) / length;
    }
    ClipScoreBar(starScores.GetFillFraction(shownScore, places, firstStarOnly));
}

void MorLevel::ClipScoreBar(float fraction)
{
    Sprite& bar = *display.scoreBar;
    if (isGuiAtSide)
    {
        const float filled = fraction * bar.GetHeight();
        bar.SetClipShape({ClipStart, bar.GetBottom() - filled, ClipLength, filled});
        display.scoreBarTip->SetLocation(bar.GetCenterX(), std::max(bar.GetBottom() - filled, TipLimit));
    }
    else
    {
        const float filled = fraction * bar.GetWidth();
        bar.SetClipShape({bar.GetLeft(), ClipStart, filled, ClipLength});
        display.scoreBarTip->SetLocation(std::min(bar.GetLeft() + filled, TipLimit), bar.GetCenterY());
    }
}

void MorLevel::ShowScoreText(int shownScore)
{
    if (!display.scoreLabel)
        return;

    display.scoreLabel->SetText(FormatGroupedNumber(shownScore));
    if (const Label* caption = display.scoreCaption.Get())
        display.scoreLabel->SetX(caption->GetX() + caption->GetWidth() + ScoreLabelGap);
}

void MorLevel::AnnounceNewStars(const StarFlags& reached)
{
    if (!isGamePlayLevel || GetStarScore(1) <= 0 || !HasStarIndicators())
        return;

    std::vector<int> newlyReached;
    for (int index = 0; index < StarCount; ++index)
    {
        if (reached[index] && stars[index].indicator->GetTag() != ReachedTag)
            newlyReached.push_back(index);
    }
    const Scene* scene = GetCurrentScene();
    if (newlyReached.empty() || (scene && scene->HasDialog(ShiftClosedDialogName)))
        return;

    CelebrateStar(newlyReached.back());
    if (const std::shared_ptr<ChallengeManager> manager = challengeManager)
    {
        for (const int index : newlyReached)
            manager->Check(index + 1);
    }
}

void MorLevel::CelebrateStar(int index)
{
    const Celebration& celebration = Celebrations[index];
    const auto& [indicator, label, floater] = stars[index];

    if (floater && GetTopLayer())
    {
        floater->RemoveAllModifiers();
        MoveInFrontOf(GetTopLayer(), floater.Get());
        GetAnimationRoot()
            ->Add(ModifierAlpha::CreateTo(floater, 1, StarFadeMs))
            ->Also(ModifierScale::CreateUniform(floater, 0, 1, StarFadeMs))
            ->Add(ModifierParticles::Create(GetTopLayer(), GetEffectLibrary(), celebration.screenEmitter,
                                            ScreenFit::DesignWidth / 2, GetWindowSize().y / 2, EffectScale))
            ->Add(ModifierDelay::Create(StarHoldMs))
            ->Add(ModifierAlpha::CreateTo(floater, 0, StarFadeMs))
            ->Also(ModifierScale::CreateUniform(floater, 1, 0, StarFadeMs))
            ->Add(ModifierObsolete::Create(floater))
            ->Add(CreateModifierParticlesAtOrigin(indicator, GetEffectLibrary(), celebration.indicatorEmitter,
                                                  EffectScale));
    }

    if (const FloaterLayer* layer = GetFloaterLayer())
    {
        const PointF onScreen = indicator->GetScreenCenter();
        const PointF position = layer->ToNodeLocal(onScreen.x, onScreen.y - TextAboveIndicator);
        CreateTextFloater(celebration.textId, position.x, position.y);
    }
    PlaySample(celebration.soundId);
}

void MorLevel::MarkReachedStars(const StarFlags& reached)
{
    for (int index = 0; index < StarCount; ++index)
    {
        if (Sprite* indicator = stars[index].indicator.Get())
        {
            indicator->SetFrame(reached[index] ? ReachedFrame : 0);
            indicator->SetTag(reached[index] ? ReachedTag : 0);
        }
    }
}

void MorLevel::ShowPreviousResult()
{
    if (display.scoreBar)
        ClipScoreBar(0);

    const MorPlayer* player = GetCurrentMorPlayer();
    const std::shared_ptr<EndLevelInfo> result = player ? player->GetLastLevelResult() : nullptr;
    if (!result)
        return;

    if (display.scoreLabel)
        display.scoreLabel->SetText(FormatGroupedNumber(result->score));
    MarkReachedStars(starScores.GetReached(result->score));
    FillScoreBar(result->score, IsPlayerOnChallengeShift(player));
}

void MorLevel::UpdateStarIndicatorVisibility()
{
    if (!display.scoreBar || !HasStarIndicators())
        return;

    const bool hasGoals = starScores.maximum != 0 && std::ranges::count(starScores.thresholds, 0) == 0;
    for (const StarNodes& star : stars)
        star.indicator->SetVisible(hasGoals);
}
