#pragma once

#include "source/cm/level/Level.h"
#include "source/cm/world/grid/GridNodeLock.h"
#include "source/game/level/DayClock.h"
#include "source/game/level/LevelPhase.h"
#include "source/game/level/PossibleProducts.h"
#include "source/game/level/ScreenFit.h"
#include "source/game/level/StarScores.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace QV
{
class Image;
class Label;
class ModifierFraction;
} // namespace QV

class Challenge;
class ChallengeBar;
class CheckoutFloaterSequence;
class Customer;
class CustomerGroup;
class DeliverFloaterSequence;
class FloaterSequence;
class Focus9Slice;
class Hints;
class MenuChooser;
class MorPlayer;
class StationaryCharacter;
class Tray;
struct EndLevelInfo;

/// The restaurant level. It runs one working day through the phases of LevelPhase, from the product choice to the
/// result, and keeps what that takes: the stars, the head-up display, the trays and helpers, the possible products and
/// the managers of the challenge and the bonuses.
///
/// The steps from phase to phase go through the level's Lua table ("onShiftStartBegin", "onShiftStartEnd",
/// "onShiftClose", "finishShiftCheck", "finishShift"), where scripts may replace the defaults that are declared here.
/// Every node of the display is optional, and so are the hero, the profile and the scene.
class MorLevel : public Level
{
public:
    /// The notice that the day's time is up. It does not block the level's input.
    static constexpr const char* ShiftClosedDialogName = "shift_close";
    static constexpr const char* LevelDoneDialogName = "levelDone";

    MorLevel();
    ~MorLevel() override;

    static void RegisterLuaClass(QV::LuaState* state);

    // Loading (MorLevelLoad.cpp)

    /// Builds the level, and then starts the product choice or, without one, initialises the day.
    void Setup(const QV::LuaVar& description) override;
    /// Prepares the day and starts the story before it. Does nothing after the product choice.
    virtual void InitializeLevel();
    void CreateAreas(const QV::LuaVar& descriptions) override;
    QV::SmartPtr<Grid> CreateGrid(const QV::LuaVar& description) override;

    // The state of the day (MorLevel.cpp)

    LevelPhase GetPhase() const { return phase; }
    bool HasShifts() const override { return true; }
    bool IsChoosing() const override { return phase == LevelPhase::Choosing; }
    bool IsShiftInProgress() const override;
    /// False before the product choice, and from its end until the shift runs.
    virtual bool IsOutsideStartSequence() const;
    /// The day's time is up; guests may still be waiting.
    bool IsShiftClosed() const { return isShiftClosed; }
    /// From FinishStart on, unless the challenge is lost.
    bool HasShiftFinished() const;
    bool IsGameplayRunning() const override;
    /// Whether the player's input reaches the level.
    bool IsNotPaused() const override;
    bool IsTutorialActive() const;
    float GetSpeedFactor() const override { return speed.GetValue(); }
    float GetTickSpeedFactor() const override;

    // Who and what is in the level (MorLevel.cpp)

    /// Null until the shift starts, and in a level without a challenge.
    ChallengeManager* GetChallengeManager() const override { return challengeManager.get(); }
    Challenge* GetChallenge() const;
    BonusManager* GetBonusManager() const override { return bonusManager.get(); }
    Hints* GetHints() const;

    /// The main tray comes first.
    const std::vector<QV::SmartPtr<Tray>>& GetTrays() const { return trays; }
    /// The tray that has an ingredient queue for the object. The fallback is the main tray, or else the first one that
    /// the hero can use.
    Tray* FindTrayFor(const Object* object, bool fallback = true) const;
    Tray* AddTray(bool shown, int slotCount);

    /// Both links are weak, and both setters also set the Lua global of that name.
    void SetCleaner(StationaryCharacter* character);
    void SetEntertainer(StationaryCharacter* character);
    bool HasCleaner() const { return !cleaner.IsExpired(); }
    Character* GetCleaner() const override;
    /// That of the current level, if it is a restaurant.
    static Character* GetCurrentCleaner();
    StationaryCharacter* GetEntertainer() const { return entertainer.Get(); }

    /// The groups whose main customer stands in the room; seated ones are not among them.
    std::vector<QV::SmartPtr<CustomerGroup>> GetCustomerGroups() const;
    /// A customer whose group is not leaving yet, or who is alone and has more to order.
    Customer* FindBusyCustomer(bool recursive) const;
    /// An empty place stands for every place.
    bool GetAllTablesEmpty(const QV::utf8string& place) const;
    /// 0 when no direct child of the game layer is a handler of that name.
    int GetMaxGroupSizeForHandler(const QV::utf8string& handlerName) const;
    /// A random exit of the first area, counted from 0.
    int ChooseExitIndex() const;

    // The product choice (MorLevelChoice.cpp)

    void StartChoosing();
    /// Does nothing once the choice is over.
    void EndProductChoice();
    void OnProductChooserClosed();
    void OnMapButtonClick();

    // The shift (MorLevelShift.cpp)

    void Tick(int ms) override;
    /// Plays the story before the shift, and then starts the shift unless the script wants to.
    void StartGame();
    void ShiftStart();
    void OnShiftStartBegin();
    void OnShiftClose();
    void DefaultOnShiftClose();
    /// Whether the last group is gone.
    bool FinishShiftCheck() const;
    /// Works out the result, pays its rewards and shows it; once for a shift.
    void FinishShift();
    void ShowLevelDoneDialog(bool goToMap);
    /// What the dialog "levelDone" goes on with: removes it and starts the story after the shift.
    void ShowLevelDone();
    void ShiftPendingFinish();
    /// Sends the characters out if that was requested, or else tells the scene to go on, which may replace the level.
    void OnShiftFinishEnd();

    // The challenge and the bonuses (MorLevelChallenge.cpp)

    void OnChallengeCompleted();
    /// A challenge shift is lost with its challenge, and ends after the delay; a negative one leaves that to the
    /// script.
    void OnChallengeFailed(int finishDelayMs);
    void OnChallengeProgress(bool raised);
    void OnHeroWalk(float distance) override;
    void OnCharacterWalk(float distance, const QV::utf8string& characterName) override;
    void OnTaskAdded(Task& task) override;
    void OnWorkTaskStarted(WorkTask& task) override;
    void OnWorkTaskFinished(WorkTask& task) override;
    void OnStockChanged(Object& object, int stock, int change) override;
    void OnObjectWorkStarted(WorkTask& task) override;
    void OnWorkTaskAdded(WorkTask& task) override;
    void OnWorkTaskRemoved(WorkTask& task) override;
    void OnSuccessfulSequence(const QV::utf8string& hintId) override;

    // Stories (MorLevelStory.cpp)

    void StartStory(bool animated, bool hideBars, bool playSound) override;
    void EndStory(bool animated, bool restoreBars) override;
    /// Brings the speed and the display back. A level without head-up display or GUI bar stays as it is.
    void EndStoryBars(bool animated);
    void StartStoryTaskStart(const QV::utf8string& taskName) override;
    void ApplyResetElements(const QV::utf8string& taskName, bool flag) override;
    void SkipAllAnimations() override;
    QV::utf8string GetAnimationSound(const Animation& clip) const override;
    int GetAnimationHoldCycleDuration(const Animation& clip) const override;
    bool ShouldPlayAnimationInStory(const Animation& clip) const override;
    /// Brings the display back and celebrates what is new in the room, each thing once for a profile.
    void OnShiftStartEnd();

    // Score and result (MorLevelScoreBar.cpp, MorLevelResult.cpp, MorLevelMetadifficulty.cpp)

    /// Stars count from 1.
    int GetStarScore(int star) const { return starScores.thresholds.at(star - 1); }
    QV::GameNode* GetScoreTarget() const override { return display.scoreBarTip.Get(); }
    /// Shows the settled score, and celebrates a star that it newly reaches.
    void UpdateScoreFloaters();
    /// Pays the rewards, records the result in the profile and saves it.
    void FinishLevel();

    /// levelDesc[valueName] = {at the lowest, the default and the highest difficulty}, at the player's difficulty.
    float CalcValueWithMetadifficultyLevel(const QV::utf8string& valueName) const override;
    /// The chances "easy", "medium", "hard" and "very_hard".
    QV::LuaVar GetMetadifficultyTableForComplexityClass(int complexityClass) const;
    /// Adapts the player's difficulty to the result that FinishLevel has just recorded.
    void UpdateMetadifficulty();

    // Products (MorLevelProducts.cpp); PossibleProducts explains the questions.

    /// Finds the products that the stations can supply, and notes their groups and tips in "productSettings".
    void DeterminePossibleProducts();
    const PossibleProducts& GetPossibleProducts() const { return possibleProducts; }
    void AddPossibleProduct(const QV::utf8string& product) { possibleProducts.Add(product); }
    bool IsValidProduct(const QV::utf8string& product, bool forTray) const;
    bool IsValidProductStart(const QV::utf8string& product) const;
    bool IsValidProductOrStart(const QV::utf8string& product, bool forTray) const;
    bool IsCompoundProductPrefix(const QV::utf8string& product) const;
    bool HasPossibleProductContaining(const QV::utf8string& prefix, const QV::utf8string& part) const;
    /// "product" and the name for a possible product, else "icon" and the name.
    QV::utf8string GetProductIconId(const QV::utf8string& product) const;
    /// Empty when the icon section has none.
    std::shared_ptr<QV::Image> GetProductIconImage(const QV::utf8string& product) const;
    /// Unlocks and announces the steps of the product group whose goals the player has reached.
    void CheckProductGroupUnlocks(const QV::utf8string& group);

    // Floaters (MorLevelFloaters.cpp). They are what pays the score. Opening a record drops one that is still open.

    void OnCashRegisterStart(Object* cashRegister);
    /// Null while no checkout is open.
    CheckoutFloaterSequence* GetCheckout() const { return checkout.get(); }
    void OnCashRegisterEnd(int comboBonus);
    void BeginDeliverFloaters();
    /// Null while no delivery is open.
    DeliverFloaterSequence* GetDeliverFloaters() const { return deliverFloaters.get(); }
    void EndDeliverFloaters();
    /// The description is completed from the entry of the global "floaters" that its "id" names. These three return
    /// null when the level has no floater layer.
    FloaterSequence* CreateFloater(const QV::LuaVar& description);
    /// Its text is sized by the description's "bonusScore".
    FloaterSequence* CreateBonusFloater(const QV::LuaVar& description);
    FloaterSequence* CreateTextFloater(const QV::utf8string& textId, float x, float y);
    QV::SmartPtr<SpriteExt> CreateImageBalloon(const QV::utf8string& imageId) override;

    // The display (MorLevelHud.cpp, MorLevelLayout.cpp)

    void CreateGui(const QV::LuaVar& hudDescription, const QV::LuaVar& barDescription) override;
    void CreateMenuBar(const QV::LuaVar& description) override;
    /// Fits the level to the window, and the bars to what is seen of it.
    void Layout() override;
    void LayoutOverlayButtons() override;
    virtual void SetScoreBarVisible(bool shown);

    ChallengeBar* GetChallengeBar() const { return display.challengeBar.Get(); }
    Focus9Slice* GetFocusLayer() const { return display.focusLayer.Get(); }
    QV::Button* GetSkipButtonMinigame() const { return skip.minigameButton.Get(); }
    QV::Label* GetClickToContinueMinigameLabel() const { return minigamePrompt.label.Get(); }

    void ShowClickToContinue(int delayMs);
    void HideClickToContinue();
    void ShowClickToContinueMinigame(int delayMs, const QV::utf8string& textId);
    void HideClickToContinueMinigame();
    void ShowSkip();
    void HideSkip();
    /// The button stays hidden over the following story tasks, until ShowSkipFromTask.
    void HideSkipFromTask();
    void ShowSkipFromTask();
    /// Makes the mini-game's skip button play that scripted animation.
    void SetSkipButtonMinigame(const QV::utf8string& animationName);
    void ShowSkipButtonMinigame();
    void HideSkipButtonMinigame();

    // Input and messages (MorLevelInput.cpp)

    /// A click on the kitchen's floor that nothing else takes sends the hero back to her place.
    bool HandleClick(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
    void UpdateMouseOver(float screenX, float screenY) override;
    bool HandleLevelMessage(const QV::utf8string& message, const QV::LuaVar& data) override;
    /// The tick of a hidden mouse: it shows itself once its "showDelay" of play has passed, the first time with a hint.
    void MouseTick(Object& mouse, int ms);

    // Settings and counters that scripts and the game read and write freely

    /// The shift starts by itself after the story before it.
    bool autoStartShift = true;
    /// The level has a challenge, and a bar that shows it.
    bool hasEventBar = false;
    /// Input passes without a hero and outside the shift too.
    bool inputAlwaysEnabled = false;
    bool showGuiBarsAfterShiftFinish = false;
    /// The score bar is vertical, and the GUI bar stays during stories. Laying out a GUI bar clears it.
    bool isGuiAtSide = false;
    /// For the dialog "levelDone".
    bool playEndLevelSound = true;
    /// The player has skipped a story of this level.
    bool hasSkipStory = false;
    /// Makes the next OnShiftFinishEnd send the characters out first.
    bool exitAllCharactersRequest = false;
    /// In ms; the phase EndDelay uses it up.
    int endLevelDelay = 1000;
    /// The deliveries since the last product was made, and the sound that the next one's floater plays.
    int customerChainCount = 0;
    int floaterSoundCounter = 1;
    /// For scenes that place their level themselves: Layout leaves its scale, its location or everything alone.
    bool keepScale = false;
    bool keepPosition = false;
    bool noLayout = false;

protected:
    void OnMouseOverChanged() override;

private:
    struct Display
    {
        QV::SmartPtr<QV::Button> menuButton;
        QV::SmartPtr<QV::Label> scoreCaption;
        QV::SmartPtr<QV::Label> scoreLabel;
        QV::SmartPtr<QV::Sprite> scoreBar;
        /// Follows the end of the bar's fill.
        QV::SmartPtr<QV::GameNode> scoreBarTip;
        QV::SmartPtr<ChallengeBar> challengeBar;
        QV::SmartPtr<Focus9Slice> focusLayer;
    };

    struct StarNodes
    {
        /// Its tag is 1 while the star counts as reached.
        QV::SmartPtr<QV::Sprite> indicator;
        QV::SmartPtr<QV::Label> thresholdLabel;
        /// The big star of the celebration.
        QV::SmartPtr<QV::Sprite> floater;
    };

    /// A label that asks for a click.
    struct Prompt
    {
        const char* animationName;
        QV::SmartPtr<QV::Label> label;
    };

    struct SkipButtons
    {
        QV::SmartPtr<QV::Button> storyButton;
        QV::SmartPtr<QV::Button> minigameButton;
        /// The size on screen that both keep, whatever the level's scale.
        QV::PointF scale{1, 1};
        float downScale = 1;
        bool hiddenByTask = false;
    };

    /// The speed factor, which stories fade to 0 and back.
    struct Speed
    {
        float GetValue() const;

        float start = 1;
        float end = 1;
        /// Runs on the level's animation root, and only measures the time of the fade.
        std::shared_ptr<QV::ModifierFraction> timer;
    };

    static constexpr const char* MouseTipId = "MOUSE_TIP";

    struct MouseTip
    {
        bool armed = false;
        int countdownMs = 500;
    };

    // MorLevelLoad.cpp
    void BuildRoom(const QV::LuaVar& description);
    void SetUpView(const QV::LuaVar& description);
    void BuildDisplay();
    void BuildTriggerSystem();
    void BuildEvent();
    void FindHero();
    void SetUpTrays();
    void PlaceEntertainerAtEntrance(bool onlyIfBought);
    void InitializeStarScores();
    void JoinControllers();
    void ApplyUpgradesAndTraySize();
    void InitQueuePositions();
    void SetInitialStocks();

    // MorLevelChoice.cpp
    void AssignUnlockedChoices();
    void FadeThroughBlack();
    void OnChoiceFadeMidpoint();
    void PutGuiBarAway();
    void RemoveChoiceLayers();

    // MorLevelShift.cpp
    void StepPhase(int ms);
    void StepRunning();
    void StepEndDelay(int ms);
    void StepFinishStart();
    void StepFinishWait();
    void StepFinishCheck();
    void StepPendingFinish();
    void StepCharactersLeaving();
    bool WaitForCleaning();
    void SendOut(Character& character, int delayMs);
    void MakeObjectsUnclickable(bool exceptDirtyTables);
    void PlayPreShiftStory();
    void TakeOverPreviousScore();
    void CallEventHook(const char* hook);

    // MorLevelChallenge.cpp
    void StartChallenge();
    void ShowChallengeHint();
    void ShowChallengeOutcome(const char* soundId, const char* iconId);
    void DismissChallengeBarLater();
    void LoseChallengeShift(int finishDelayMs);
    /// The profile's value for the level's "optionId".
    QV::utf8string GetChosenOption() const;
    /// Picks the goal text and icon of the chosen option.
    QV::utf8string GetChallengeSuffix() const;

    // MorLevelStory.cpp
    void FadeSpeedTo(float target);
    void FadeBars(float hudAlpha, float barAlpha, int durationMs);
    void FadeCoverOut();
    bool MayShowSkip() const;
    QV::LuaVar GetAnimationDescription(const Animation& clip) const;

    // MorLevelScoreBar.cpp
    bool HasStarIndicators() const;
    void FillScoreBar(int shownScore, bool firstStarOnly);
    void ClipScoreBar(float fraction);
    void ShowScoreText(int shownScore);
    void AnnounceNewStars(const StarFlags& reached);
    void CelebrateStar(int index);
    void MarkReachedStars(const StarFlags& reached);
    void ShowPreviousResult();
    void UpdateStarIndicatorVisibility();

    // MorLevelResult.cpp
    std::shared_ptr<EndLevelInfo> JudgeShift(const MorPlayer& player);

    // MorLevelHud.cpp, MorLevelLayout.cpp
    void FindDisplayNodes();
    void CreateOverlays();
    void CreateStarFloaters();
    void ShowEpisodeCaption();
    void EnableMenuButton(bool enabled);
    void ShowPrompt(const Prompt& prompt, int delayMs);
    void HidePrompt(const Prompt& prompt);
    void PlaceBar(QV::Sprite& bar) const;
    void LayoutHud();
    void LayoutHudContainers();
    void LayoutStars();
    float GetScoreBarPosition(float atScore) const;
    void LayoutMenuBar();

    // MorLevelInput.cpp
    void WalkHeroToKitchen(const QV::MouseMessageData& mouse);
    void CreateEventForOption();
    void OpenEndingDialog(const char* dialogName, const char* messageOnClose);
    void EndCredits();
    void CountDownToShowing(Object& mouse, int ms);
    void UpdateMouseTip(Object& mouse, int ms);

    LevelPhase phase = LevelPhase::None;
    bool isLoaded = false;
    bool isShiftClosed = false;
    /// The shift has been finished, and its rewards paid.
    bool hasResult = false;
    StarScores starScores;
    /// As of the last FinishLevel: the stars that no won finish before it had reached.
    StarFlags newStars{true, true, true};
    Speed speed;
    std::optional<bool> isMetagameUnlocked;

    Display display;
    std::array<StarNodes, StarCount> stars;
    DayClock clock;
    Prompt storyPrompt{"ClickToContinueLabel", {}};
    Prompt minigamePrompt{"ClickToContinueMinigameLabel", {}};
    SkipButtons skip;
    ScreenFit screenFit;
    MouseTip mouseTip;

    /// They keep the walls unwalkable.
    std::vector<GridNodeLock> wallLocks;
    QV::RectF kitchenArea;
    std::vector<QV::SmartPtr<Tray>> trays;
    QV::WeakPtr<StationaryCharacter> cleaner;
    QV::WeakPtr<StationaryCharacter> entertainer;
    PossibleProducts possibleProducts;

    std::shared_ptr<CheckoutFloaterSequence> checkout;
    std::shared_ptr<DeliverFloaterSequence> deliverFloaters;
    std::shared_ptr<ChallengeManager> challengeManager;
    std::shared_ptr<BonusManager> bonusManager;
    std::shared_ptr<MenuChooser> menuChooser;
};

/// The current level; null when there is none or it is no restaurant.
MorLevel* GetCurrentMorLevel();
StationaryCharacter* GetCurrentEntertainer();
