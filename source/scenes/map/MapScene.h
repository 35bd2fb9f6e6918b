#pragma once

#include "source/scenes/MorScene.h"
#include "source/scenes/map/DailyClock.h"

#include <optional>

class DaySprite;
class EpisodeSprite;
class MorPlayer;
class SwipeSpriteLight;

/// The map between the shifts: the episodes side by side in the scroller "scroll", and around it the ways to the rooms,
/// the menu and the daily challenge. It finds its parts by name and does without any that its description lacks.
///
/// MapSceneProgress.cpp shows what the player has achieved, MapSceneCommands.cpp answers the player, and
/// MapSceneDaily.cpp keeps the daily button.
class MapScene : public MorScene
{
public:
    MapScene();
    ~MapScene() override;

    static void RegisterLuaClass(QV::LuaState* state);

    /// The episodes are made 2048 units wide, and are scaled to the window's width.
    void Layout() override;
    void Tick(int ms) override;
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
    /// Return presents the selected day, and then starts it.
    bool OnKeyDown(const QV::KeyboardMessageData& key) override;
    void OnMessage(const QV::Message& message) override;

    /// Null for what is not on the map.
    EpisodeSprite* GetEpisodeSprite(int episode) const;
    DaySprite* GetDay(int episode, int shift) const;

    /// Makes an unlocked day the current one, and opens its start dialog.
    void OnDayClick(const EpisodeSprite& episode, DaySprite& day);
    void ScrollToEpisode(int episode);
    /// The progress pass ends with that promotion's dialog, once in the life of the scene.
    void RequestCrossPromotion(int index) { pendingCrossPromotion = index; }

    /// Brings every day up to date with the profile, hangs the presentation of all that is new on `root`, and saves.
    void ShowProgress(const QV::ModifierPtr& root);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDeactivated() override;

private:
    static constexpr int NoCallouts = -1;

    // Showing
    void ShowEpisodes();
    void ConnectScrollArrows();
    void AnimateChapterTitle();
    void OpenAtLastSpot(MorPlayer& player);
    void AnnounceNewDecorations(MorPlayer& player);
    void ShowCollectablesLeft();

    // Progress
    void ReplayProgressPresentation();
    /// Returns whether the day has got its first star since the map last showed it.
    bool ShowShiftProgress(EpisodeSprite& episode, int shift, const QV::ModifierPtr& root, int& staggerMs);
    void SelectCurrentDay();
    void OnDayCheckedChanged();
    void ShowPendingCrossPromotion();
    bool AreDayCalloutsDue(MorPlayer& player) const;
    void ShowDayCallouts();
    void RemoveDayCallouts();

    // Commands
    void StartCurrentDay(bool inShop);
    void EnterShop();
    void EnterDecorationRoom();
    /// Not one that is on its way out.
    QV::SmartPtr<QV::Dialog> FindLevelStartDialog() const;
    void OpenLevelStartDialog(DaySprite& day);
    void ShowMapOverlay();
    void CloseMapOverlay();
    /// Turns the scene's input off for as long as the fade lasts, and returns the step that ends it.
    QV::ModifierPtr FadeButtons(std::initializer_list<const char*> names, float alpha);
    void OnScrollStopChanged();

    // The daily challenge
    void UpdateDailyButton();
    void UpdateDailyClock();
    void ShowDailyIntroduction();
    void OpenDailyDialog();
    void OnDailyDialogClosed();
    void OnDailyChallengeCleared();

    QV::SmartPtr<SwipeSpriteLight> scroll;
    std::vector<QV::SmartPtr<EpisodeSprite>> episodeSprites;
    QV::SmartPtr<QV::Sprite> chapterTitle;
    QV::SmartPtr<QV::GameNode> hudCounterGroup;
    DailyClock dailyClock;

    QV::WeakPtr<QV::Dialog> dailyDialog;
    QV::WeakPtr<QV::Dialog> mapOverlay;
    std::weak_ptr<QV::Modifier> checkedDayBlink;
    /// In ms, until arrows point out the two days that the player may choose between.
    int dayCalloutTimer = NoCallouts;
    std::optional<int> pendingCrossPromotion;
    bool crossPromotionShown = false;
};
