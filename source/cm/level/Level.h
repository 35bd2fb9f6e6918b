#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/input/iInputListener.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/level/LevelMusic.h"
#include "source/cm/level/NodeSearch.h"
#include "source/cm/world/PendingCounter.h"

#include <memory>
#include <optional>
#include <vector>

namespace QV
{
class Button;
class ModifierBlink;
} // namespace QV

class Animation;
class Area;
class BonusManager;
class ChallengeManager;
class Character;
class Event;
class FloaterLayer;
class Grid;
class LevelLayer;
class Object;
class QueuePosition;
class QueueStation;
class SpriteExt;
class Station;
class Target;
class Task;
class TaskSystem;
class TriggerSystem;
class View;
class WorkTask;

/// The root node of a played level, the Lua global "level". It owns the layers, the walk grid, the camera, the task and
/// trigger systems and the shift's event; routes the mouse to its objects; computes every tunable value; and counts
/// time, score, stories and pauses. It is the current level from its construction on (see CurrentLevel.h).
///
/// A derived class builds the level in its Setup, by calling the Create operations in the order that suits it. Until
/// then, and when a description is missing or broken, any piece may be null.
class Level : public QV::Sprite, public QV::iInputListener
{
public:
    /// The layers that CreateStandardLayers makes, from the back to the front.
    enum LayerIndex
    {
        GameLayerIndex,
        GridLayerIndex,
        ExtraLayerIndex,
        GuiLayerIndex,
        SystemLayerIndex,
        ButtonLayerIndex,
        MenuBarLayerIndex,
        MessageLayerIndex,
        TopLayerIndex,
        EffectLayerIndex,
        FloaterLayerIndex,
        SpareLayerIndex,
        StandardLayerCount,
    };

    Level();
    ~Level() override;

    static void RegisterLuaClass(QV::LuaState* state);
    /// Copies the description into the level's table and creates the hints node; it builds nothing else.
    void Setup(const QV::LuaVar& description) override;
    void Serialize(QV::LuaVar& out) const override { Sprite::Serialize(out); }
    /// Scripts may replace the level from in here: an override that goes on afterwards holds a reference to it.
    void Tick(int ms) override;
    /// The level stops being current.
    virtual void OnUnload() {}

    // Building. A piece replaces the one before it; a description of a wrong or unknown class makes nothing.

    virtual void CreateLayers(int count);
    virtual QV::SmartPtr<LevelLayer> CreateLayer(int index);
    /// The layers of LayerIndex, each given its role.
    void CreateStandardLayers();
    /// Drops the layers and their roles.
    virtual void ClearLevel();

    virtual void CreateAreas(const QV::LuaVar& descriptions);
    virtual QV::SmartPtr<Area> CreateArea(const QV::LuaVar& description);
    virtual void ClearAreas();
    virtual QV::SmartPtr<Grid> CreateGrid(const QV::LuaVar& description);
    virtual void ClearGrid();
    virtual QV::SmartPtr<View> CreateView();
    virtual std::shared_ptr<QV::ModifierBlink> CreateHighlightBlink();
    virtual QV::SmartPtr<TaskSystem> CreateTaskSystem();
    virtual void CreateEvent(const QV::LuaVar& description, bool initialize);
    virtual QV::SmartPtr<TriggerSystem> CreateTriggerSystem(const QV::LuaVar& description);
    virtual void CreateMenuBar(const QV::LuaVar& description);
    virtual void CreateGui(const QV::LuaVar& hudDescription, const QV::LuaVar& barDescription);

    /// Creates each, then nests them by their "childUid" and "siblingUid".
    virtual void CreateObjects(const QV::LuaVar& descriptions);
    /// From {name =, object = description}, subject to the show rule and the player's upgrades, or from a plain
    /// description. The object is added to the level.
    virtual QV::SmartPtr<QV::Sprite> CreateObject(const QV::LuaVar& description);
    /// Adds it to the game layer, if there is one, and returns it.
    virtual QV::SmartPtr<QV::Sprite> AddObject(const QV::SmartPtr<QV::Sprite>& sprite);

    /// An object that lists a keyword among its "showExceptions" does the opposite of its "defaultShow".
    void AddShowObjectKeyword(const QV::utf8string& keyword, int activationShift);
    bool ShouldShowObject(const QV::LuaVar& description) const;

    /// Also sets the Lua global "hero" and the hero's "walkSpeed".
    virtual void SetHero(Character* newHero);

    // Layers and their roles

    LevelLayer* GetLayer(int index) const;
    LevelLayer* GetGameLayer() const { return roles.game.Get(); }
    LevelLayer* GetGuiLayer() const { return roles.gui.Get(); }
    LevelLayer* GetExtraLayer() const { return roles.extra.Get(); }
    LevelLayer* GetMenuBarLayer() const { return roles.menuBar.Get(); }
    LevelLayer* GetButtonLayer() const { return roles.button.Get(); }
    LevelLayer* GetSystemLayer() const { return roles.system.Get(); }
    /// Where balloons and overheads are shown.
    LevelLayer* GetMessageLayer() const { return roles.message.Get(); }
    LevelLayer* GetTopLayer() const { return roles.top.Get(); }
    LevelLayer* GetEffectLayer() const { return roles.effect.Get(); }
    FloaterLayer* GetFloaterLayer() const { return roles.floater.Get(); }

    void SetObjectLayer(LevelLayer* layer);
    void SetGridLayer(LevelLayer* layer);
    void SetGuiLayer(LevelLayer* layer);
    void SetExtraLayer(LevelLayer* layer);
    void SetMenuBarLayer(LevelLayer* layer);
    void SetButtonLayer(LevelLayer* layer);
    /// The system layer.
    void SetTriggerLayer(LevelLayer* layer);
    void SetMessageLayer(LevelLayer* layer);
    void SetTopLayer(LevelLayer* layer);
    void SetEffectLayer(LevelLayer* layer);
    /// Only a FloaterLayer is taken.
    void SetFloaterLayer(LevelLayer* layer);

    // The pieces

    /// Never empty. It pauses with the level; what still runs on it when the level goes moves up to the scene.
    const std::shared_ptr<QV::Modifier>& GetAnimationRoot() const { return animationRoot; }
    const std::vector<QV::SmartPtr<Area>>& GetAreas() const { return areas; }
    Area* GetFirstArea() const { return areas.empty() ? nullptr : areas.front().Get(); }
    Grid* GetGrid() const { return grid.Get(); }
    View* GetView() const { return view.Get(); }
    TaskSystem* GetTaskSystem() const { return taskSystem.Get(); }
    TriggerSystem* GetTriggerSystem() const { return triggerSystem.Get(); }
    /// A copy, because the event's own hooks may replace it.
    std::shared_ptr<Event> GetEvent() const { return event; }
    virtual Character* GetHero() const { return hero.Get(); }
    /// The node of the class "Hints", when the game has that class.
    QV::GameNode* GetHintsNode() const { return hints.Get(); }
    QV::Sprite* GetMenuBar() const { return menuBar.Get(); }
    QV::Sprite* GetGuiHud() const { return guiHud.Get(); }
    QV::Sprite* GetGuiBar() const { return guiBar.Get(); }
    /// The present value of the blink that all highlighted objects share; 0 without one.
    float GetHighlightBlinkAlpha() const;

    /// The resource section of the level's pictures, and that of its icons.
    QV::utf8string GetDefaultSection() const;
    QV::utf8string GetIconSection() const;

    // Finding objects in the game layer, as NodeSearch.h does

    template <class T>
    T* FindInGameLayer(const QV::utf8string& nodeName, bool recursive = true) const
    {
        return FindNamedDescendant<T>(GetGameLayerNode(), nodeName, recursive);
    }
    template <class T>
    std::vector<QV::SmartPtr<T>> CollectInGameLayer(bool recursive = true) const
    {
        return CollectDescendants<T>(GetGameLayerNode(), recursive);
    }
    QV::GameNode* FindNodeInGameLayer(const QV::utf8string& nodeName, bool recursive = true) const;
    Object* GetObject(const QV::utf8string& nodeName) const;
    Character* GetCharacter(const QV::utf8string& nodeName) const;
    SpriteExt* GetSpriteExt(const QV::utf8string& nodeName) const;
    /// The sprites whose "upgradeGroup" is that text.
    std::vector<QV::SmartPtr<SpriteExt>> CollectUpgradeGroup(const QV::utf8string& group, bool recursive = true) const;

    /// These four look at the game layer's direct children only.
    Station* GetStation(const QV::utf8string& nodeName) const;
    QueueStation* GetQueueStation(const QV::utf8string& nodeName) const;
    QueueStation* FindQueueStationFor(const QueuePosition* position) const;
    /// The names of the nodes whose "className" is that text.
    std::vector<QV::utf8string> CollectChildClassNames(const QV::utf8string& className) const;

    bool CanWalkFromTo(const Target& from, const Target& to);
    /// From the level's "validPosition"; true when it has none.
    bool CanWalkTo(const Target& target);

    // Values and upgrades

    /// A tunable number: the base (the object's "values", its own field, the level's "values", or the fallback) times
    /// all multipliers, plus all adders. It allocates nothing.
    float CalcValue(QV::LuaText valueName, float fallback = 0, const QV::LuaObject* object = nullptr) const;
    int CalcValueI(QV::LuaText valueName, int fallback = 0, const QV::LuaObject* object = nullptr) const;
    int CalcValueIDefault(QV::LuaText valueName, const QV::LuaObject* object = nullptr) const;
    /// "closeDelay" after the last trigger; at least 1 ms.
    void CalcLevelDuration();

    /// Writes the changes of the room's bought upgrades into the value tables of the level and its sprites. Call it
    /// once.
    void ApplyUpgrades();
    /// The slots of the hero's tray, upgrades included. Empty in a level without "values": the tray keeps its size.
    std::optional<int> CalcTraySize() const;
    /// The choice of the group that the shop offers next; empty when there is none.
    virtual QV::utf8string GetUpgradeChoice(const QV::utf8string& group) const;

    // Time, pause and story

    /// Not clamped; 1 while the duration is 0.
    float GetElapsedTimeFraction() const;
    void IncPaused();
    void DecPaused();
    virtual bool IsNotPaused() const { return !IsSuspended(); }

    /// Stories don't nest: one end is enough for any number of starts. The arguments are for the overrides.
    virtual void StartStory(bool animated, bool hideBars, bool playSound);
    virtual void EndStory(bool animated, bool restoreBars);
    virtual bool IsInStory() const { return inStory; }
    virtual bool IsGameplayRunning() const { return !inStory; }
    virtual bool NeedsToAddLevelTime() const { return IsGameplayRunning(); }
    bool IsGamePlayLevel() const { return isGamePlayLevel; }

    virtual void StartStoryTaskStart(const QV::utf8string& /*taskName*/) {}
    /// At the end of each story task: gives the listed fields of the listed nodes their listed values.
    virtual void ApplyResetElements(const QV::utf8string& taskName, bool flag);
    void AddResetElement(const QV::utf8string& actor, const QV::utf8string& field, float value);
    void AddResetElementString(const QV::utf8string& actor, const QV::utf8string& field, const QV::utf8string& value);

    virtual void SkipAllAnimations();
    /// Puts the button away and replaces the running scripted animations by the named one.
    virtual void PlayScriptedAnimation(QV::SmartPtr<QV::Button> button, const QV::utf8string& animationName);
    /// Adds a celebration to the chain (the animation root when that is empty) and returns its last link. Each "%s" of
    /// the text shows the amount. Without such a text it returns the chain as it came.
    std::shared_ptr<QV::Modifier> CreateUnlockAnimation(const std::shared_ptr<QV::Modifier>& chain, QV::PointF position,
                                                        const QV::utf8string& textId, int amount);

    // Score. It never drops below 0.

    const PendingCounter& GetScoreCounter() const { return score; }
    /// What the result counts, and what the display shows while coins are still flying.
    int GetScore() const { return score.GetValue(); }
    int GetSettledScore() const { return score.GetSettled(); }
    void AddScore(int amount, bool settleNow);
    /// Points that will be settled one by one.
    void AddPendingScore(int count);
    void SettleScore(int amount);

    // Music

    /// The scene calls it every frame.
    void UpdateMusic() { music.Update(); }
    void SetMusicMood(const QV::utf8string& mood) { music.mood = mood; }
    void SetMusicAndMood(const QV::LuaVar& choice) { music.SetMusicAndMood(choice); }
    void FadeMusic(const QV::LuaVar& parameters) { music.Fade(parameters); }
    void PauseMusic(bool pause) { music.Pause(pause); }

    // Input and messages

    bool IsInputListener() const override { return true; }
    void ResetInputState() override { Sprite::ResetInputState(); }
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const QV::MouseMessageData& mouse) override;
    bool OnMouseRightDown(const QV::MouseMessageData& mouse) override;
    bool OnKeyDown(const QV::KeyboardMessageData& key) override;

    /// Offers the click to the running tasks; as "onClick" to the event, the level's script and the pressed object;
    /// then as "onMouseUp" to the level's script, the hovered object and the event. It stops at the first that takes
    /// it.
    virtual bool HandleClick(const QV::MouseMessageData& mouse);
    virtual void UpdateMouseOver(float screenX, float screenY);
    Object* GetMouseOverObject() const { return mouseOverObject.Get(); }
    /// Moves the highlight, and calls "onMouseOut" and "onMouseOver".
    void SetMouseOverObject(Object* object);

    Object* GetSelectedObject() const { return selectedObject.Get(); }
    /// Only remembers the object.
    void SetSelectedObject(Object* object);
    /// Both deselect the object's group and forget it; cancelling also makes the group clickable again.
    void ResetSelectedObject();
    void CancelSelectedObject();

    /// The defaults of the script handlers "onMouseDown", "onMouseUp", "onClick", "onMessageClick" and "handleTrigger".
    virtual bool OnMouseDown(Object* /*object*/) { return false; }
    virtual bool OnMouseUp(Object* /*object*/) { return false; }
    virtual bool OnClick(Object* /*object*/) { return false; }
    virtual bool OnMessageClick(const QV::utf8string&, const QV::utf8string&, Object*) { return false; }
    /// Hands "nextLevel" and "finalAnimEnd" to the scene, which may release the level.
    virtual bool HandleLevelMessage(const QV::utf8string& message, const QV::LuaVar& data);

    // What the world asks of the game. The answers here are those of a level that has no shift.

    /// From the pre-shift story to the end of the shift.
    virtual bool IsShiftInProgress() const { return true; }
    /// Whether the level works in shifts at all; objects highlight differently in those that do.
    virtual bool HasShifts() const { return false; }
    /// The player is choosing products before the shift.
    virtual bool IsChoosing() const { return false; }
    virtual bool AllowsHints() const { return true; }
    /// Fades to 0 as a story begins.
    virtual float GetSpeedFactor() const { return 1; }
    /// The alpha of overheads.
    virtual float GetTickSpeedFactor() const { return GetSpeedFactor(); }
    virtual QV::utf8string GetAnimationSound(const Animation& /*clip*/) const { return {}; }
    virtual int GetAnimationHoldCycleDuration(const Animation& /*clip*/) const { return 0; }
    virtual bool ShouldPlayAnimationInStory(const Animation& /*clip*/) const { return true; }
    /// A factor of the level description that depends on the player's difficulty level.
    virtual float CalcValueWithMetadifficultyLevel(const QV::utf8string& /*valueName*/) const { return 1; }
    /// Who cleans tables now: the cleaner, the hero in the cleaner's place, or nobody.
    virtual Character* GetCleaner() const { return nullptr; }
    /// Where the coins of a score floater fly to.
    virtual QV::GameNode* GetScoreTarget() const { return nullptr; }
    virtual ChallengeManager* GetChallengeManager() const { return nullptr; }
    virtual BonusManager* GetBonusManager() const { return nullptr; }
    /// A speech balloon that shows one image, to serve as a sprite's overhead.
    virtual QV::SmartPtr<SpriteExt> CreateImageBalloon(const QV::utf8string& /*imageId*/) { return nullptr; }
    /// Fits what sticks to the screen's edges again, after the level was moved or scaled.
    virtual void LayoutOverlayButtons() {}

    // What the world tells the game, which passes it on to the challenge, the bonuses and the hints.

    virtual void OnHeroWalk(float /*distance*/) {}
    virtual void OnCharacterWalk(float /*distance*/, const QV::utf8string& /*characterName*/) {}
    /// These four go to the challenge's hooks of the same names (the third to OnWorkFinished).
    virtual void OnTaskAdded(Task& /*task*/) {}
    virtual void OnWorkTaskStarted(WorkTask& /*task*/) {}
    virtual void OnWorkTaskFinished(WorkTask& /*task*/) {}
    virtual void OnStockChanged(Object& /*object*/, int /*stock*/, int /*change*/) {}
    /// Work begins at any object: only the bonus manager hears of it, as OnWorkTaskAdded.
    virtual void OnObjectWorkStarted(WorkTask& /*task*/) {}
    /// The cleaning of a table begins and ends: the bonus manager hears of it first, then the challenge.
    virtual void OnWorkTaskAdded(WorkTask& /*task*/) {}
    virtual void OnWorkTaskRemoved(WorkTask& /*task*/) {}
    /// The player has done what the hint of that id teaches.
    virtual void OnSuccessfulSequence(const QV::utf8string& /*hintId*/) {}

    // Settings and clocks that scripts and the game read and write freely

    /// The rectangle that the view keeps the camera in.
    QV::RectF playArea;
    /// In ms. The time stands still in stories and while the timer is not active.
    float elapsedTime = 0;
    int levelDuration = 0;
    bool timerActive = true;
    bool isGamePlayLevel = true;
    bool allowSkipButton = true;
    /// What a turn costs in a path search. Scripts know it by this spelling.
    int gridPathTuringPenalty = 10;
    LevelMusic music;

protected:
    /// After the mouse-over object has changed.
    virtual void OnMouseOverChanged() {}
    virtual void AttachGrid();
    virtual void AttachTriggerSystem();

private:
    struct LayerRoles
    {
        QV::SmartPtr<LevelLayer> game, grid, gui, extra, menuBar, button, system, message, top, effect;
        QV::SmartPtr<FloaterLayer> floater;
    };

    struct ResetElement
    {
        QV::utf8string actor;
        QV::utf8string field;
        QV::LuaVar value;
    };

    void BecomeCurrent();
    void AddLevelNameAsKeyword();
    void CreateHints();
    void SetPaused(bool paused);
    const QV::GameNode* GetGameLayerNode() const;
    void AddCreatedObject(const QV::SmartPtr<QV::Sprite>& sprite);

    bool TakesMouseInput() const;
    QV::SmartPtr<Object> FindObjectAt(float screenX, float screenY) const;
    bool OfferClickToTasks(float screenX, float screenY);
    bool OfferClickToPressedObject();
    bool OfferMouseUpToHoveredObject();
    void ReleasePressedObject();

    std::shared_ptr<QV::Modifier> animationRoot;
    std::vector<QV::SmartPtr<LevelLayer>> layers;
    LayerRoles roles;
    std::vector<QV::SmartPtr<Area>> areas;
    std::shared_ptr<QV::ModifierBlink> highlightBlink;
    std::shared_ptr<Event> event;
    QV::SmartPtr<TriggerSystem> triggerSystem;
    QV::SmartPtr<TaskSystem> taskSystem;
    QV::SmartPtr<QV::Sprite> menuBar;
    QV::SmartPtr<QV::Sprite> guiHud;
    QV::SmartPtr<QV::Sprite> guiBar;
    QV::SmartPtr<Grid> grid;
    QV::SmartPtr<View> view;
    QV::SmartPtr<QV::GameNode> hints;
    QV::SmartPtr<Character> hero;

    QV::SmartPtr<Object> mouseOverObject;
    QV::SmartPtr<Object> pressedObject;
    QV::SmartPtr<Object> selectedObject;

    PendingCounter score;
    std::vector<QV::utf8string> showObjectKeywords;
    std::vector<ResetElement> resetElements;
    int pauseCount = 0;
    bool inStory = false;
};
