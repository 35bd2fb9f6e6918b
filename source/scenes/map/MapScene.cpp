#include "source/scenes/map/MapScene.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/text/Format.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/WindowSize.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"
#include "source/scenes/common/FindPart.h"
#include "source/scenes/common/HudCounters.h"
#include "source/scenes/common/SceneEffects.h"
#include "source/scenes/map/DaySprite.h"
#include "source/scenes/map/EpisodeSprite.h"
#include "source/utils/SwipeSpriteLight.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr float DesignWidth = 2048;
/// The share of the spare, or missing, height that goes above the episodes.
constexpr float ShareAbove = 0.6f;
constexpr float ArrowInset = 10;

// In units per frame
constexpr float ArrowScrollSpeed = 75;
constexpr float UnlockScrollSpeed = 60;

constexpr int MusicFadeOutMs = 1000;
constexpr int MusicFadeInMs = 700;
constexpr int MusicDelayMs = 300;
constexpr int SharedBlinkMs = 300;
constexpr int ProgressDelayMs = 500;
constexpr int RaysTurnMs = 100'000;

void StartMapMusic()
{
    const Services& services = GetServices();
    if (services.soundManager && services.resourceManager)
    {
        services.soundManager->CrossFadeStream(MusicFadeOutMs, 1, MusicFadeInMs,
                                               services.resourceManager->GetStream("MUSIC_map:music"), MusicDelayMs);
    }
}

void ShowBadge(const GameNode& entry, const utf8string& text)
{
    if (GameNode* badge = entry.FindChild("collectables_left"))
        badge->SetVisible(true);
    if (Label* label = entry.FindChild<Label>("collectables_left_text"))
    {
        label->SetVisible(true);
        label->SetText(text);
    }
}

/// The entries to the rooms hang from their top right corner.
PointF GetEntryCentre(const GameNode& entry)
{
    return {-entry.GetWidth() / 2, entry.GetHeight() / 2};
}

void PointOutDecorationRoom(Button& entry)
{
    using Hint = HintDialogDescription;
    const auto hint = std::make_shared<Hint>("METAGAME_HINT_2_1");
    hint->PointAt(&entry);
    hint->targetAnchor = Anchor::Bottom;
    hint->flags = Hint::BlockInputToLevel | Hint::UnblockInputToSubject | Hint::CloseOnClickInside;
    hint->pointerType = Hint::Pointer::TopRight;
    RunIfHintUnseen(hint->hintId, [&hint] {
        ShowHintDialog(hint);
        MarkHintSeen(hint->hintId);
    });
}

} // namespace

MapScene::MapScene()
{
    SetLuaClass("MapScene");
}

MapScene::~MapScene() = default;

void MapScene::RegisterLuaClass(LuaState* state)
{
    LuaClass<MapScene, MorScene>(state, "MapScene");
}

EpisodeSprite* MapScene::GetEpisodeSprite(int episode) const
{
    return episode >= 1 && episode <= std::ssize(episodeSprites) ? episodeSprites[episode - 1].Get() : nullptr;
}

DaySprite* MapScene::GetDay(int episode, int shift) const
{
    const EpisodeSprite* sprite = GetEpisodeSprite(episode);
    return sprite ? sprite->GetDay(shift) : nullptr;
}

void MapScene::OnCreate()
{
    scroll = FindChild<SwipeSpriteLight>("scroll");
    if (scroll)
        scroll->SetStopCallback([notify = BindWeakly(this, &MapScene::OnScrollStopChanged)](int, bool) { notify(); });

    for (int episode = 1; episode <= GetEpisodesConfig().GetEpisodeCount(); ++episode)
    {
        episodeSprites.push_back(MakeSmart<EpisodeSprite>());
        episodeSprites.back()->SetTag(episode);
        if (scroll)
            scroll->AddChildShared(episodeSprites.back());
    }

    chapterTitle = FindChild<Sprite>("chapterTitle");
    dailyClock.FindParts(*this);

    hudCounterGroup = FindChild(HudCounterGroupName);
    UpdateHudCounters(hudCounterGroup.Get());
    ConnectDiamondButtons(hudCounterGroup.Get(), !GetLuaGlobals().Get("doPlaytest", false));
    EnableDiamondButtons(hudCounterGroup.Get(), false);
}

void MapScene::Layout()
{
    const PointF window = GetWindowSize();
    StretchToSize(window.x, window.y);

    if (scroll)
    {
        const float mapScale = window.x / DesignWidth;
        const float oldScale = scroll->GetScaleX();
        scroll->SetScale(mapScale);
        scroll->SetLocation(oldScale != 0 ? scroll->GetX() / oldScale * mapScale : 0,
                            (window.y - window.y * mapScale) * ShareAbove);
        scroll->SetNeedlePosition(window.x / 2);
    }

    float entryRight = window.x;
    for (const char* entryName : {"trophy", "metagame", "neighbors"})
    {
        if (Sprite* entry = FindChild<Sprite>(entryName))
        {
            entry->SetLocation(entryRight, 0);
            entryRight = entry->GetLeft();
        }
    }

    if (Sprite* arrow = FindChild<Sprite>("scrollRight"))
        arrow->SetX(window.x - ArrowInset);
    if (Sprite* arrow = FindChild<Sprite>("scrollLeft"))
        arrow->SetX(ArrowInset);
    if (hudCounterGroup)
        hudCounterGroup->SetX(window.x / 2);
    LuaObject::Layout();
}

void MapScene::OnShow()
{
    MorScene::OnShow();
    // The scroller must have its scale and its needle before it jumps, and the hints their targets' places.
    Layout();
    StartMapMusic();

    const ModifierPtr blink = ModifierBlink::Create(nullptr, 0, 1, SharedBlinkMs, SharedBlinkMs);
    GetAnimationGroup()->Add(blink);
    GetLuaField("blinkMod") = blink->GetLuaTable();

    ShowEpisodes();
    ConnectScrollArrows();
    AnimateChapterTitle();
    EnableDiamondButtons(hudCounterGroup.Get(), true);
    if (Button* neighbors = FindChild<Button>("neighbors"))
    {
        neighbors->SetVisible(false);
        neighbors->SetEnabled(false);
    }

    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    player->shiftFinished = false;
    // Before the progress pass: any move of the scroller calls off the callouts that the pass schedules.
    OpenAtLastSpot(*player);
    AnnounceNewDecorations(*player);
    ShowProgress(AnimTree::AddGroupToScene(this)->Add(ModifierDelay::Create(ProgressDelayMs)));

    player->GetDailyChallengesManager()->Refresh();
    UpdateDailyButton();
    ShowDailyIntroduction();

    GetAnimationGroup()->Add(ModifierFunction::Create(this, [this] {
        if (const MorPlayer* current = GetCurrentMorPlayer())
            current->GetTrophyManager()->CheckAllTrophies();
        ShowCollectablesLeft();
    }));
    StartDiamondAttention(*this, hudCounterGroup.Get());
}

void MapScene::OnDeactivated()
{
    MorScene::OnDeactivated();

    const ModifierPtr animations = GetAnimationGroup();
    for (const ModifierList& list : {animations->GetContents(), animations->GetSuccessors()})
    {
        for (const ModifierPtr& modifier : list)
            AnimTree::CancelModifier(modifier);
    }
}

void MapScene::ShowEpisodes()
{
    const EpisodeSprite* previous = nullptr;
    for (const SmartPtr<EpisodeSprite>& episode : episodeSprites)
    {
        episode->GetLuaField("onCheckedChanged") = BindWeakly(this, &MapScene::OnDayCheckedChanged);
        episode->GetLuaField("onDayClick") = [weak = WeakPtr<MapScene>(this), tag = episode->GetTag()](DaySprite* day) {
            if (const SmartPtr<MapScene> map = weak.Lock(); map && day)
                map->OnDayClick(*map->GetEpisodeSprite(tag), *day);
        };
        episode->OnShow(*this);

        if (previous)
            episode->SetX(previous->GetRight());
        previous = episode.Get();
    }
}

void MapScene::ConnectScrollArrows()
{
    if (!scroll)
        return;

    for (const auto& [arrowName, step] : {std::pair("scrollRight", &SwipeSpriteLight::ScrollNext),
                                          std::pair("scrollLeft", &SwipeSpriteLight::ScrollPrevious)})
    {
        if (Button* arrow = FindChild<Button>(arrowName))
        {
            arrow->SetFireOnDown(true);
            arrow->GetOnClick() =
                BindWeakly(scroll.Get(), [step = step](SwipeSpriteLight* self) { (self->*step)(ArrowScrollSpeed); });
        }
    }
    OnScrollStopChanged();
}

void MapScene::ScrollToEpisode(int episode)
{
    if (scroll)
        scroll->ScrollToStop(episode - 1, UnlockScrollSpeed);
}

void MapScene::AnimateChapterTitle()
{
    const GameNode* title = chapterTitle.Get();
    Sprite* rays = FindPart<Sprite>(title, "backgroundRays");
    Sprite* container = FindPart<BorderSprite>(title, "chapterTitleContainer");
    Sprite* const labels[] = {
        FindPart<Label>(title, "episodeTitleLabel"), FindPart<Label>(title, "episodeTitleLabelShadow"),
        FindPart<Label>(container, "chapterTitleLabel"), FindPart<Label>(container, "chapterTitleLabelShadow")};
    for (Sprite* label : labels)
    {
        if (label)
            label->SetRoundPos(true);
    }
    if (!rays || !container || std::ranges::count(labels, nullptr) > 0)
        return;

    for (Sprite* part : {rays, container, labels[0], labels[1], labels[2], labels[3]})
        part->SetAnchorType(Anchor::Center);
    const auto spin = CreateModifierSpin(rays, RaysTurnMs, true);
    spin->SetRepeatCount(ModifierFraction::Forever);
    GetAnimationGroup()->Add(spin);
}

void MapScene::OpenAtLastSpot(MorPlayer& player)
{
    if (player.GetLevelIndex() == 1 || player.lastMapSpot < 0)
        player.lastMapSpot = player.GetEpisode() - 1;
    if (!scroll)
        return;

    scroll->JumpToStop(player.lastMapSpot);
    if (chapterTitle)
        chapterTitle->CallHook("show", scroll->GetTargetStop());
}

void MapScene::AnnounceNewDecorations(MorPlayer& player)
{
    Button* entry = FindChild<Button>("metagame");
    if (!entry || !player.IsMetagameUnlocked() || !entry->IsVisible() || player.CountNewMetagameObjects() <= 0)
        return;

    PointOutDecorationRoom(*entry);
    ShowBadge(*entry, "!");
    if (player.ShouldShowHint("FIRST_PRESENTS_PARTICLES"))
        StartSparkles(this, "newParticlesPresents", *entry, GetEntryCentre(*entry));
}

void MapScene::ShowCollectablesLeft()
{
    Sprite* entry = FindChild<Sprite>("trophy");
    MorPlayer* player = GetCurrentMorPlayer();
    const int count = entry && player ? player->CountAwardedTrophies() : 0;
    if (count <= 0)
        return;

    ShowBadge(*entry, IntToString(count));
    StartSparkles(this, "newParticlesTrophies", *entry, GetEntryCentre(*entry));
}

void MapScene::Tick(int ms)
{
    if (dayCalloutTimer > 0)
    {
        dayCalloutTimer -= ms;
        if (dayCalloutTimer <= 0)
            ShowDayCallouts();
    }

    if (const SmartPtr<Dialog> dialog = FindLevelStartDialog(); dialog && !dialog->IsVisible())
        dialog->Show();
    UpdateDailyClock();
    // Surprise boxes and promotions pay out while the map is up.
    UpdateHudCounters(hudCounterGroup.Get());
}
