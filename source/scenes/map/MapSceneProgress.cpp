#include "source/scenes/map/MapScene.h"

#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/dialogs/CrossPromotionDialog.h"
#include "source/game/hints/HintArrow.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/common/SceneEffects.h"
#include "source/scenes/map/DaySprite.h"
#include "source/scenes/map/EpisodeSprite.h"
#include "source/scenes/map/ShopButton.h"
#include "source/scenes/map/SurpriseBoxSprite.h"

using namespace QV;

namespace
{

/// Between the sequences of two days that were unlocked together.
constexpr int StaggerMs = 50;

constexpr const char* PinFramesGroup = "mapPinFrames";
constexpr int PinDelayMs = 400;
constexpr int PinPopMs = 500;
constexpr float PinBurstScale = 3;

/// While the frontier is on this shift, the shop buttons ask for a visit.
constexpr int ShopIntroductionShift = 3;
constexpr int ShopPulseDelayMs = 600;

constexpr int GlowBlinkMs = 300;

constexpr int CalloutDelayMs = 8000;
constexpr const char* ChallengeCallout = "challengeDay";
constexpr const char* StoryCallout = "storyDay";
constexpr PointF ChallengeCalloutOffset{-90, -20};
constexpr PointF StoryCalloutOffset{-110, -30};

void ShowPins(GameNode& scene, const EpisodeSprite::Pins& pins, bool completed)
{
    for (const SmartPtr<SpriteExt>& pin : pins)
    {
        pin->SetVisible(completed);
        if (int frameTime = 0; pin->GetLuaTable().Read("pinFrameTime", frameTime))
        {
            AnimTree::AddGroupToScene(scene, PinFramesGroup)
                ->Add(ModifierFrame::Create(pin, frameTime, ModifierFraction::Forever));
        }
    }
}

/// Returns the step on which the rest of the day's sequence hangs.
ModifierPtr PopPins(const EpisodeSprite::Pins& pins, const ModifierPtr& dayStart)
{
    if (pins.empty())
        return dayStart;

    const ModifierPtr delay = dayStart->Add(ModifierDelay::Create(PinDelayMs));
    for (const SmartPtr<SpriteExt>& pin : pins)
    {
        const ModifierPtr pop = ModifierScale::CreateTo(pin, pin->GetScaleX(), PinPopMs, false, Easing::Overshoot);
        pin->SetScale(0);
        if (pin == pins.front())
            delay->Add(pop);
        else
            delay->Also(pop);
    }

    const SpriteExt& first = *pins.front();
    return dayStart->Also(CreateParticleBurst(first.GetParent(), "click_fix", first.GetLocation(), PinBurstScale));
}

void ShowShopButton(const EpisodeSprite* episode, const Player& player, const ModifierPtr& start)
{
    ShopButton* button = episode ? episode->GetShopButton() : nullptr;
    if (!button)
        return;

    if (player.GetUnlockedEpisode() < episode->GetTag())
        button->ShowUnavailable();
    else if (player.GetUnlockedShift() == ShopIntroductionShift)
        AddPulse(start, button, ShopPulseDelayMs);
}

void HideBeyondPlaytest(const EpisodeSprite& episode, int shift)
{
    const LuaVar globals = GetLuaGlobals();
    if (!globals.Get("doPlaytest", false) || globals.Get("PlaytestEpisode", episode.GetTag()) >= episode.GetTag())
        return;

    for (Button* button : std::initializer_list<Button*>{episode.GetDay(shift), episode.GetShopButton()})
    {
        if (button)
            button->SetVisible(false);
    }
}

void PointAt(DaySprite& day, const char* arrowName, PointF offset)
{
    // The offsets count from the day's centre; raised, the arrow leaves the number free.
    CreateHintArrow(arrowName, HintArrowDirection::Automatic, day, offset - PointF(0, day.GetHeight() / 4), true);
}

} // namespace

void MapScene::ReplayProgressPresentation()
{
    ShowProgress(AnimTree::AddGroupToScene(this));
}

void MapScene::ShowProgress(const ModifierPtr& root)
{
    LuaObject::Layout();
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    AnimTree::CancelAllAnimations(PinFramesGroup);
    const EpisodesConfig& config = GetEpisodesConfig();
    int staggerMs = 0;
    bool anyNewlyCompleted = false;
    for (const SmartPtr<EpisodeSprite>& episode : episodeSprites)
    {
        for (int shift = 1; shift <= config.GetShiftCount(episode->GetTag()); ++shift)
            anyNewlyCompleted |= ShowShiftProgress(*episode, shift, root, staggerMs);
    }

    if (player->GetUnlockedEpisode() > config.GetEpisodeCount())
        player->RecomputeUnlockedShift();
    ShowShopButton(GetEpisodeSprite(player->GetUnlockedEpisode()), *player,
                   root->Add(ModifierDelay::Create(staggerMs)));

    SelectCurrentDay();
    if (anyNewlyCompleted && AreDayCalloutsDue(*player))
        dayCalloutTimer = CalloutDelayMs;
    ShowPendingCrossPromotion();
    SavePlayers();
}

bool MapScene::ShowShiftProgress(EpisodeSprite& episode, int shift, const ModifierPtr& root, int& staggerMs)
{
    MorPlayer& player = *GetCurrentMorPlayer();
    ShiftStatistics& record = player.GetShiftStatistics(episode.GetTag(), shift);
    ModifierPtr dayStart = root->Add(ModifierDelay::Create(staggerMs));

    // Both questions come first, as the day notes in the record what it shows.
    DaySprite* day = episode.GetDay(shift);
    const bool newlyCompleted = day && record.IsCompleted() && record.starsShown < 1;
    if (day)
    {
        if (day->IsNewlyUnlocked(record))
            staggerMs += StaggerMs;
        day->UpdateProgress(record, dayStart);
        for (const SmartPtr<SurpriseBoxSprite>& box : episode.GetSurpriseBoxes())
            box->OnShiftProgress(episode.GetTag(), shift, record);
    }

    const EpisodeSprite::Pins pins = episode.GetPins(shift);
    ShowPins(*this, pins, record.IsCompleted());
    if (newlyCompleted)
        dayStart = PopPins(pins, dayStart);

    ShowShopButton(&episode, player, dayStart);
    HideBeyondPlaytest(episode, shift);
    return newlyCompleted;
}

void MapScene::SelectCurrentDay()
{
    const Player* player = GetCurrentPlayer();
    if (DaySprite* day = player ? GetDay(player->GetEpisode(), player->GetLevelIndex()) : nullptr)
        day->SetChecked(true);
}

void MapScene::OnDayCheckedChanged()
{
    AnimTree::CancelModifier(checkedDayBlink.lock());

    for (const SmartPtr<EpisodeSprite>& episode : episodeSprites)
    {
        for (const SmartPtr<DaySprite>& day : episode->GetDays())
        {
            if (!day)
                continue;
            day->GetGlow()->SetVisible(day->IsChecked());
            if (day->IsChecked())
            {
                checkedDayBlink =
                    GetAnimationGroup()->Add(ModifierBlink::Create(day->GetGlow(), 0, 1, GlowBlinkMs, GlowBlinkMs));
            }
        }
    }
}

void MapScene::ShowPendingCrossPromotion()
{
    if (!pendingCrossPromotion || crossPromotionShown)
        return;

    if (auto* dialog = CreateDialog<CrossPromotionDialog>(CrossPromotionDialog::Name))
    {
        crossPromotionShown = true;
        dialog->SetPromotedGameIndex(*pendingCrossPromotion);
        AddDialog(dialog);
    }
}

bool MapScene::AreDayCalloutsDue(MorPlayer& player) const
{
    const EpisodesConfig& config = GetEpisodesConfig();
    const int episode = player.GetUnlockedEpisode();
    const int previousShift = player.GetUnlockedShift() - 1;
    const bool hasChoice = config.IsChallengeShift(episode, previousShift) &&
                           !player.GetShiftStatistics(episode, previousShift).IsCompleted();
    const bool isHintAhead = HasDialog("DIALOG_HINT") || player.ShouldShowHint("CHALLENGE_MAP");
    return hasChoice && episode < config.GetEpisodeCount() && !isHintAhead;
}

void MapScene::ShowDayCallouts()
{
    const Player* player = GetCurrentPlayer();
    if (!player)
        return;

    DaySprite* challengeDay = GetDay(player->GetUnlockedEpisode(), player->GetUnlockedShift() - 1);
    DaySprite* storyDay = GetDay(player->GetUnlockedEpisode(), player->GetUnlockedShift());
    if (challengeDay && storyDay)
    {
        PointAt(*challengeDay, ChallengeCallout, ChallengeCalloutOffset);
        PointAt(*storyDay, StoryCallout, StoryCalloutOffset);
    }
}

void MapScene::RemoveDayCallouts()
{
    dayCalloutTimer = NoCallouts;
    if (RemoveChildNamed(StoryCallout))
        RemoveChildNamed(ChallengeCallout);
}
