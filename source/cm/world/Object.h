#pragma once

#include "engine/ui/input/CursorRequest.h"
#include "source/cm/tasks/Actor.h"
#include "source/cm/tasks/Timer.h"
#include "source/cm/world/PendingCounter.h"
#include "source/cm/world/grid/GridNodeLock.h"
#include "source/cm/world/sprite/SpriteExt.h"

#include <memory>
#include <optional>
#include <vector>

class Character;
class Level;
class ObjectController;
class WorkTask;

/// The base of everything in a level that can be clicked, worked at or given tasks.
///
/// It adds to the sprite a highlight, the grid cells that it blocks, a stock, an order, the product that the player
/// chose for it, and idle animations. The virtual On... functions are the defaults of the script hooks of the same
/// names: the level and the tasks call the hooks, so a script may replace any of them.
class Object : public SpriteExt, public Actor
{
public:
    enum class HighlightState
    {
        None,
        Highlighted,
        Down,
    };

    Object();
    /// The copy has no controller, cell locks, stock display, order or idle animations.
    Object(const Object& other);
    ~Object() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void Tick(int ms) override;
    void RenderSprite(QV::Graphics& graphics) override;

    // As an actor

    const QV::LuaVar& GetLuaTable() const override { return SpriteExt::GetLuaTable(); }
    QV::PointF GetPosition() const override { return GetLogicalPosition(); }
    Target GetWorkTarget() const override { return Target(workPos); }
    /// Where a worker stands, in world coordinates.
    const QV::PointF& GetWorkPos() const { return workPos; }
    void SetWorkPos(const QV::PointF& point) { workPos = point; }
    /// Only characters turn; see Character::Direction.
    virtual void SetDirection(int /*direction*/) {}
    /// A flight flips an object that travels on rails the way it goes, and on landing towards its next waypoint.
    virtual bool IsOnRails() const { return false; }
    virtual std::optional<QV::PointF> GetPredictedWaypoint() const { return std::nullopt; }

    // Input state

    bool IsClickable() const override { return clickable && IsInputActive(); }
    virtual bool IsOnlyClickable() const { return clickable; }
    void SetClickable(bool value);
    bool IsSelected() const { return selected; }
    virtual void SetSelected(bool value);
    HighlightState GetHighlightState() const { return highlightState; }
    /// Becoming highlighted plays the highlight sound.
    virtual void SetHighlightState(HighlightState state);
    /// These two are silent, and false leaves the other state alone.
    void SetHighlighted(bool value);
    void SetIsDown(bool value);
    /// Asks for the hand cursor while the pointer is over a clickable object.
    virtual void UpdateAppearance();
    void ResetInputState() override { cursorRequest.Release(); }
    bool IsUsedInGameplay() const { return usedInGameplay; }
    virtual void SetUsedInGameplay(bool value) { usedInGameplay = value; }

    // The controller, which makes several objects hover and click as one

    /// Made on first use.
    std::shared_ptr<ObjectController> GetObjectController();
    /// Leaves the present controller. The new one may be empty.
    void JoinController(std::shared_ptr<ObjectController> newController);
    void AddObjectToController(Object* other);
    void RemoveObjectFromController(Object* other);

    // Geometry and the grid

    bool IsInsideDefault(float screenX, float screenY) const override;
    virtual QV::Bounds GetBoundsInNode(const QV::GameNode* ancestor) const;
    /// A hidden object frees its cells, unless alwaysLockObstructPoints is set.
    void SetVisible(bool value) override;
    /// The cells that it blocks, as offsets from the one that it stands on.
    void SetObstructs(const QV::LuaVar& points);
    void CalcSpriteObstructs() override;
    /// Replaces the previous position lock; a target without a cell leaves none.
    void SetPositionLock(const Target& target);
    /// Null without a grid.
    virtual GridNode* GetGridNode() const;
    void UpdateShadowPosition() override;
    /// Points the balloons in the script's "messageDialogs" at the top of the object.
    virtual void CalcMessagePosition();

    // Stock. The count changes at once, and the displayed count when the player sees it happen. Every increase limits
    // both to the maximum; nothing keeps them from going below 0.

    int GetStock() const { return stockCounter.GetValue(); }
    int GetDisplayStock() const { return stockCounter.GetSettled(); }
    int GetMaxStock() const;
    bool UsesStock() const { return GetMaxStock() > 0; }
    virtual void IncStock(int count);
    virtual void DecStock(int count);
    void IncDisplayStock(int count);
    void DecDisplayStock(int count);
    /// Sets both counts and tells nobody.
    void SetStock(int count);
    /// Reaches the count by an increase of both.
    void SetStockAndDisplay(int count);
    /// Fills both to the limit of the last increase. Before any, that makes the stock endless.
    void ResetStock();
    /// Shows the displayed count at that point of the object.
    void SetStockPos(const QV::PointF& point);
    /// Null until SetStockPos.
    SpriteExt* GetStockDisplay() const { return stockDisplay.Get(); }
    void CallOnStockChange() { CallHook("onStockChange"); }
    void CallOnDisplayStockChange() { CallHook("onDisplayStockChange"); }

    // Work at this object. The task is null when a script passes something else.

    virtual bool OnWorkStart(WorkTask* task);
    /// True ends the work.
    virtual bool OnWorkUpdate(WorkTask* /*task*/, int /*ms*/) { return false; }
    /// The script's "onWorkUpdate" if there is one, else OnWorkUpdate.
    bool CallOnWorkUpdate(WorkTask* task, int ms);
    virtual void OnWorkFinish(WorkTask* task);
    virtual void OnWorkCancel(WorkTask* /*task*/) {}
    virtual bool OnWorkClick(WorkTask* /*task*/, float /*x*/, float /*y*/) { return false; }
    /// Tables report the start and the end of a cleaning with these.
    virtual void OnWorkTaskAdded(WorkTask* task);
    virtual void OnWorkTaskRemoved(WorkTask* task);
    virtual Character* GetWorkCharacter() const;
    /// The running and pending work at this object, whoever does it.
    int GetWorkTaskCount() const;
    /// The work that this object is to do itself: pending, and started.
    int GetPendingWorkTaskCount() const;
    bool HasWorkTask() const;

    // The order that it shows. Each is an iOrder; game code asks for `GetOrder<Order>()`.

    /// Without a description it has one empty step.
    std::shared_ptr<QV::BaseObject> CreateOrder(const QV::LuaVar& description);
    template <class T>
    std::shared_ptr<T> GetOrder() const
    {
        return std::dynamic_pointer_cast<T>(order);
    }
    void RemoveOrder() { order.reset(); }
    /// Shows what the order's current step still lacks, or removes the overhead.
    void UpdateOrderOverhead(bool playSound);

    // The product that it shows

    const QV::utf8string& GetProductGroup() const { return productGroup; }
    /// Names this object's choice among the player's upgrades, such as "choices_room3_drinks_2".
    QV::utf8string GetUpgradeKey() const;
    int GetProductChoice() const { return productChoice; }
    /// Takes the image and the values of that entry of the group, counted from 1, or hides when it has none for it.
    virtual void SetProductChoice(int choice);
    void SetupProductChoiceEffects(const QV::LuaVar& description);

    void ResetIdleTimer();

    // The defaults of the remaining script hooks. True takes the event.

    virtual void OnCreate() {}
    virtual void OnLink() {}
    virtual bool OnMouseDown() { return false; }
    virtual bool OnMouseUp() { return false; }
    virtual void OnMouseEnter(Object* /*other*/) {}
    virtual void OnMouseLeave(Object* /*other*/) {}
    virtual void OnMouseOver() {}
    virtual void OnMouseOut() {}
    virtual bool OnClick() { return false; }
    virtual void HandleTrigger(const QV::utf8string& /*trigger*/, const QV::LuaVar& /*data*/) {}
    virtual bool OnMessageClick(const QV::utf8string& /*message*/, const QV::utf8string& /*button*/) { return false; }

    bool useLargeClickArea = false;
    /// Takes effect when the cells are next worked out.
    bool alwaysLockObstructPoints = false;

    bool doHighlight = true;
    /// Blinks like a selected object.
    bool blinkLikeProduct = false;
    /// The strength of the highlight, 0 to 1, and what it fades towards.
    float highlightCurrentAlpha = 0;
    float highlightTargetAlpha = 0;
    QV::utf8string highlightSound;

    int orderMaxSlotCount = 10;
    int orderMaxHorizontalSlotCount = 2;

    /// Empty for an object without product choices.
    QV::utf8string productGroup;
    int productPlace = 1;
    /// Which of a choice's images, effects and values are this object's.
    int productPart = 1;

    bool playIdleAnimations = false;

protected:
    PendingCounter stockCounter;
    QV::CursorRequest cursorRequest{QV::CursorKind::Hand};

private:
    static constexpr int NoIdleAnimation = -1;

    void ImportCallbacks(const QV::LuaVar& description);
    void AddObstructs(const QV::LuaVar& points);

    void SetHighlightStateSilently(HighlightState state, bool on);
    void UpdateHighlight(int ms);
    void ChooseHighlightTarget(Level* level);
    void FadeHighlight(Level* level, int ms);
    bool IsAwaitingWorker(const Level* level) const;
    void SetAdditionalHighlight(float alpha) const;
    void LeadUpgradeGroup(Level& level);
    void ReleaseUpgradeGroup(Level& level);
    std::vector<Object*> FindUpgradeGroupFollowers(Level& level) const;

    void ChangeStock(int change);
    void AnnounceDisplayStock();
    void ShowDisplayStock();

    void ReportRestockHint(Level& level) const;

    void ShowProduct(const QV::LuaVar& entry, const QV::utf8string& image);
    void ApplyProductEffects(const QV::LuaVar& effects);
    void ApplyValues(const QV::LuaVar& values);

    void UpdateIdleAnimations(int ms);
    QV::LuaVar GetValidIdleAnimations(const QV::LuaVar& list);
    void PlayIdleAnimation(const QV::LuaVar& entry);

    std::shared_ptr<ObjectController> controller;
    QV::PointF workPos;
    std::vector<QV::PointI> obstructs;
    std::vector<GridNodeLock> obstructLocks;
    std::shared_ptr<GridNodeLock> positionLock;

    bool selected = false;
    bool clickable = false;
    bool usedInGameplay = true;
    HighlightState highlightState = HighlightState::None;
    /// While products are being chosen, a hovered object leads the highlight of its whole upgrade group.
    bool groupHighlighted = false;
    bool leadsUpgradeGroup = false;
    QV::utf8string groupLeaderName = "DEFAULT";

    QV::SmartPtr<SpriteExt> stockDisplay;
    std::shared_ptr<QV::BaseObject> order;

    int productChoice = 0;
    /// A copy of the description, which "init" gets again with every later choice.
    QV::LuaVar productDescription;

    Timer idleTimer;
    int lastIdleAnimationIndex = NoIdleAnimation;
};
