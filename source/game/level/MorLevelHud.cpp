#include "source/game/level/MorLevel.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/hints/Focus9Slice.h"
#include "source/game/level/CurrentShift.h"

using namespace QV;

namespace
{

constexpr float CaptionPadding = 10;

// Of the skip buttons and the prompts, in ms
constexpr int FadeMs = 300;
constexpr int HideDelayMs = 200;
constexpr int PromptFadeInMs = 800;
constexpr int PromptPatienceMs = 5000;
constexpr int PromptBlinkMs = 1000;
constexpr int PromptBlinkRestMs = 200;
constexpr float PromptBlinkAlpha = 0.5f;

/// What the bars call the shift that is played.
struct ShiftTitle
{
    utf8string caption;
    /// Empty for a daily shift.
    utf8string number;
};

ShiftTitle GetShiftTitle(const Player& player)
{
    const EpisodesConfig& episodes = GetEpisodesConfig();
    const int episode = player.GetEpisode();
    const int shift = player.GetLevelIndex();

    if (!IsPlayerOnChallengeShift(&player))
        return {LookUpText("EPISODE"), IntToString(episodes.GetShiftNumber(episode, shift))};
    if (IsPlayerOnDailyShift(&player))
        return {LookUpText("DAILY_TITLE"), {}};
    return {LookUpText("CHALLENGE"), FormatGroupedNumber(episode) + "-" +
                                         FormatGroupedNumber(episodes.CountChallengeShiftsUpTo(episode, shift))};
}

template <class T>
SmartPtr<T> CreateFromBlueprint(const utf8string& name)
{
    DataManager* data = GetServices().dataManager;
    return data ? data->CreateFromBlueprint<T>(name) : nullptr;
}

/// Drawn right above the bars, and not hidden with them.
template <class T>
SmartPtr<T> CreateOverlay(const Level& level, const utf8string& blueprint)
{
    const SmartPtr<T> node = CreateFromBlueprint<T>(blueprint);
    if (node && level.GetGuiLayer())
        GameNode::MoveInFrontOf(level.GetGuiLayer(), node.Get());
    return node;
}

void OfferButton(Button& button, Modifier& animationRoot)
{
    button.SetEnabled(true);
    button.RemoveAllModifiers();
    animationRoot.Add(ModifierAlpha::CreateTo(button, 1, FadeMs));
}

/// Stops what the label is doing, and gives the group for what it does next.
ModifierPtr RestartAnimation(Label& label, const char* groupName, Modifier& animationRoot)
{
    label.RemoveAllModifiers();
    AnimTree::CancelAllAnimations(groupName);
    return animationRoot.AddGroup(groupName);
}

} // namespace

void MorLevel::CreateGui(const LuaVar& hudDescription, const LuaVar& barDescription)
{
    Level::CreateGui(hudDescription, barDescription);
    FindDisplayNodes();
    ShowEpisodeCaption();
    CreateOverlays();
    Layout();
    SetScoreBarVisible(false);
}

void MorLevel::FindDisplayNodes()
{
    display.challengeBar = FindChild<ChallengeBar>("challenge_bar");
    if (display.challengeBar)
    {
        GetLuaGlobals()["challengeBar"] = display.challengeBar;
        if (const Scene* scene = GetCurrentScene())
            BecomeChildOf(scene->GetDialogLayer(), display.challengeBar.Get());
    }

    display.menuButton = FindChild<Button>("menu");
    display.scoreCaption = FindChild<Label>("score_text");
    display.scoreLabel = FindChild<Label>("score_value");
    if (display.scoreLabel)
        display.scoreLabel->SetText("0");
    display.scoreBar = FindChild<Sprite>("score_bar");

    for (int index = 0; index < StarCount; ++index)
    {
        StarNodes& star = stars[index];
        star.indicator = FindChild<Sprite>(Format("%dstar_indicator", index + 1));
        star.thresholdLabel = FindChild<Label>(Format("%dstar_score", index + 1));
        if (star.thresholdLabel)
            star.thresholdLabel->SetText(FormatGroupedNumber(starScores.thresholds[index]));
    }
    clock.Attach(*this);
}

void MorLevel::ShowEpisodeCaption()
{
    const Player* player = GetCurrentPlayer();
    if (!player)
        return;

    const ShiftTitle title = GetShiftTitle(*player);
    if (auto* number = FindChild<Label>("episode_value"); number && !title.number.empty())
        number->SetText(title.number);

    auto* caption = FindChild<Label>("episode_text");
    if (!caption)
        return;
    caption->SetText(title.caption);
    if (title.number.empty())
        caption->SetAnchorType(Anchor::Center);

    if (const auto* container = FindChild<Sprite>("episode_container"))
    {
        const float room = container->GetWidth() - CaptionPadding;
        caption->SetScale(room > 0 && caption->GetWidth() > room ? room / caption->GetWidth() : 1);
    }
}

void MorLevel::CreateOverlays()
{
    storyPrompt.label = CreateOverlay<Label>(*this, "click_to_continue");
    minigamePrompt.label = CreateOverlay<Label>(*this, "click_to_continue_minigame");

    skip.storyButton = CreateOverlay<Button>(*this, "skip_story");
    if (skip.storyButton)
    {
        skip.storyButton->SetEnabled(false);
        skip.storyButton->GetOnClick() = BindWeakly(this, &MorLevel::SkipAllAnimations);
        skip.scale = skip.storyButton->GetScale();
        skip.downScale = skip.storyButton->GetDownScale();
    }

    skip.minigameButton = CreateOverlay<Button>(*this, "skip_story");
    if (skip.minigameButton)
    {
        skip.minigameButton->SetName("skip_minigame");
        skip.minigameButton->SetEnabled(false);
    }

    display.focusLayer = MakeSmart<Focus9Slice>();
    if (LevelLayer* layer = GetLayer(SpareLayerIndex))
        layer->AddChild(display.focusLayer.Get());
}

void MorLevel::CreateStarFloaters()
{
    for (int index = 0; index < StarCount; ++index)
        stars[index].floater = CreateFromBlueprint<Sprite>(Format("star%d_reached_floater", index + 1));
}

void MorLevel::CreateMenuBar(const LuaVar& description)
{
    Level::CreateMenuBar(description);

    const Player* player = GetCurrentPlayer();
    if (auto* heading = FindChild<Label>("episode_choice_text"); heading && player)
    {
        const ShiftTitle title = GetShiftTitle(*player);
        heading->SetText(title.number.empty() ? title.caption : title.caption + " " + title.number);
    }
    if (auto* map = FindChild<Button>("map"))
        map->GetOnClick() = BindWeakly(this, &MorLevel::OnMapButtonClick);
}

void MorLevel::SetScoreBarVisible(bool shown)
{
    for (const StarNodes& star : stars)
    {
        if (star.thresholdLabel)
            star.thresholdLabel->SetVisible(shown);
    }
    if (display.scoreBar)
        display.scoreBar->SetVisible(shown);
}

void MorLevel::EnableMenuButton(bool enabled)
{
    if (display.menuButton)
        display.menuButton->SetEnabled(enabled);
}

void MorLevel::ShowPrompt(const Prompt& prompt, int delayMs)
{
    if (!prompt.label)
        return;

    ModifierPtr step = RestartAnimation(*prompt.label, prompt.animationName, *GetAnimationRoot());
    if (delayMs > FadeMs)
        step =
            step->Add(ModifierAlpha::CreateTo(prompt.label, 0, FadeMs))->Add(ModifierDelay::Create(delayMs - FadeMs));
    step->Add(ModifierAlpha::CreateTo(prompt.label, 1, PromptFadeInMs))
        ->Add(ModifierDelay::Create(PromptPatienceMs))
        ->Add(ModifierBlink::Create(prompt.label, 1, PromptBlinkAlpha, PromptBlinkMs, PromptBlinkMs, 0,
                                    PromptBlinkRestMs));
}

void MorLevel::HidePrompt(const Prompt& prompt)
{
    if (!prompt.label)
        return;

    RestartAnimation(*prompt.label, prompt.animationName, *GetAnimationRoot())
        ->Add(ModifierDelay::Create(HideDelayMs))
        ->Add(ModifierAlpha::CreateTo(prompt.label, 0, FadeMs));
}

void MorLevel::ShowClickToContinue(int delayMs)
{
    ShowPrompt(storyPrompt, delayMs);
}

void MorLevel::HideClickToContinue()
{
    HidePrompt(storyPrompt);
}

void MorLevel::ShowClickToContinueMinigame(int delayMs, const utf8string& textId)
{
    if (minigamePrompt.label)
        minigamePrompt.label->SetText(LookUpText(textId));
    ShowPrompt(minigamePrompt, delayMs);
}

void MorLevel::HideClickToContinueMinigame()
{
    HidePrompt(minigamePrompt);
}

void MorLevel::ShowSkip()
{
    if (skip.storyButton)
        OfferButton(*skip.storyButton, *GetAnimationRoot());
}

void MorLevel::HideSkip()
{
    if (!skip.storyButton)
        return;

    skip.storyButton->SetEnabled(false);
    skip.storyButton->RemoveAllModifiers();
    GetAnimationRoot()
        ->Add(ModifierDelay::Create(HideDelayMs))
        ->Add(ModifierAlpha::CreateTo(skip.storyButton, 0, FadeMs));
}

void MorLevel::HideSkipFromTask()
{
    skip.hiddenByTask = true;
    HideSkip();
}

void MorLevel::ShowSkipFromTask()
{
    skip.hiddenByTask = false;
    ShowSkip();
}

void MorLevel::SetSkipButtonMinigame(const utf8string& animationName)
{
    if (!skip.minigameButton)
        return;

    skip.minigameButton->GetOnClick() = BindWeakly(this, [animationName](MorLevel* level) {
        level->PlayScriptedAnimation(level->skip.minigameButton, animationName);
    });
}

void MorLevel::ShowSkipButtonMinigame()
{
    if (!skip.minigameButton)
        return;

    skip.minigameButton->SetVisible(true);
    OfferButton(*skip.minigameButton, *GetAnimationRoot());
}

void MorLevel::HideSkipButtonMinigame()
{
    if (!skip.minigameButton)
        return;

    skip.minigameButton->SetVisible(false);
    skip.minigameButton->SetEnabled(false);
}
