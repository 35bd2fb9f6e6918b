#pragma once

#include "engine/scene/GameNode.h"
#include "source/cm/tasks/Timer.h"
#include "source/game/customers/CustomerGroupState.h"
#include "source/game/customers/Mood.h"

#include <initializer_list>
#include <memory>
#include <vector>

class Animation;
class Customer;
class CustomerGroupHandler;
class MoodHearts;
class Object;
class Order;
class OrderBalloon;
class Queue;
class SpriteExt;
class Step;
class Table;
class Target;
class Task;

/// A party of guests who arrive, sit, order, eat, pay and leave together, and share one mood.
///
/// The group is a node that draws nothing. Its customers are level objects of their own, which it drives with tasks and
/// animations; the first is the main customer, whose values count for all. Where to sit, order and pay is decided by
/// its place handler and its counter handler. It removes itself when its last customer is gone.
///
/// Customers, table and handlers are weak links, and every operation skips what is missing. Any change of state runs
/// scripts, which may change the state again or remove the group: callers hold a reference to it.
class CustomerGroup : public QV::GameNode
{
public:
    /// Customers who walk somewhere together start one after another.
    static constexpr int WalkStaggerMs = 500;

    CustomerGroup();
    CustomerGroup(const CustomerGroup&) = delete;
    /// The customers and the hearts go with it.
    ~CustomerGroup() override;

    // Members (CustomerGroup.cpp, CustomerGroupLua.cpp)

    static void RegisterLuaClass(QV::LuaState* state);
    /// Reads "customers" (objects or descriptions), "allowConstructEmpty", "startMood" and "quickBonus".
    void Setup(const QV::LuaVar& description) override;

    void AddCustomer(Customer* customer);
    /// Null when the first customer is gone, until the next tick drops the entry.
    Customer* GetMain() const;
    /// The living ones, in order of arrival.
    std::vector<QV::SmartPtr<Customer>> GetCustomers() const;
    /// Counts those too who have gone since the last tick.
    int GetCustomerCount() const { return static_cast<int>(customers.size()); }
    /// Forgets the customers who are gone. False, and the group is obsolete, when none is left.
    virtual bool PruneCustomers();
    /// The main customer's type.
    QV::utf8string GetTraits() const;
    /// A value of the main customer; the default without one.
    float CalcMainValue(QV::LuaText key, float defaultValue) const;
    int CalcMainValueI(QV::LuaText key, int defaultValue) const;
    /// With a key, each customer plays it with its own value of that key as the frame time.
    void PlayAnimationOnCustomers(const Animation& clip, const QV::utf8string& frameTimeKey = {});
    /// Loops the animation that the table's script names under `nameKey`, in the play mode under that key and
    /// "PlayMode".
    void PlayTableAnimation(const QV::utf8string& nameKey, const char* defaultName, const QV::utf8string& frameTimeKey);

    // States (CustomerGroupStates.cpp)

    const QV::utf8string& GetState() const { return state; }
    bool IsInState(std::initializer_list<const char*> candidates) const;
    /// A change goes through the script's "onStateLeave" and "onStateEnter", whose defaults follow.
    void SetState(QV::utf8string newState);
    virtual void OnStateLeave(const QV::utf8string& oldState);
    virtual void OnStateEnter(const QV::utf8string& newState);
    void Tick(int ms) override;
    void OnDoneEating();
    /// The dropper that acts for the group has finished.
    virtual void OnDropDone() {}

    // Arrival, seats and leaving (CustomerGroupSeating.cpp)

    /// Starts the group's visit; only the first call counts.
    virtual void Arrive();
    /// Looks for the handlers named after the place (by default "table") and "counter". One that is not found stays.
    void ResolveHandler();
    CustomerGroupHandler* GetPlaceHandler() const;
    CustomerGroupHandler* GetCounterHandler() const;
    /// A customer has finished a walk.
    virtual void OnCustomerArrived(Customer* customer, const Target& target);

    Table* GetTable() const { return table.Get(); }
    virtual bool HasTable() const { return GetTable() != nullptr; }
    virtual bool HasNoTable() const { return GetTable() == nullptr; }
    virtual bool IsWalkingToTable() const { return state == CustomerGroupState::WalkingToTable; }
    /// The group's place, or without one that of its table.
    QV::utf8string GetTablePlace() const;
    /// A group that is still looking also takes a dirty table; one that has a table changes only to a clean one.
    virtual bool CanUseTable(const Table* candidate) const;
    /// Releases the old table and links the new one, which may be null. Nobody moves.
    void AssignTable(Table* newTable);
    /// Assigns the table and walks there, also when it was on its way already.
    void SwitchToTable(Table* newTable);
    /// Puts every customer on its chair at once.
    virtual void SeatCustomers();
    virtual void ReleaseTable();
    void CancelWalkToTable();

    /// Sends the customers to the queue positions that they are linked to.
    void WalkIntoQueue();
    /// False when the queue is full.
    bool JoinQueue(Queue& queue, bool firstOnly);
    /// Sends the group, or from a table only its main customer, to the checkout queue if that has room.
    bool FindCounterPosition();
    void ResetCustomerQueueLinks();

    virtual void Leave(bool satisfied);
    virtual void LeaveSatisfied() { Leave(true); }
    /// The mood drops to Angry first.
    virtual void LeaveAngry();
    virtual bool LeavesIfArrivesAngry() const;

    // What is shown above the group (CustomerGroupDisplay.cpp)

    /// The table, or without one the main customer.
    Object* GetOverheadObject() const;
    /// The same, but the main customer from the walk to the counter on. Floaters appear here.
    Object* GetAnchorObject() const;
    /// The node that the hearts hang on, given the one that they would hang on by default.
    virtual QV::GameNode* GetClickTarget(QV::GameNode* node) const;
    /// Where the hearts stay while the group eats: the place that they had over the order.
    virtual QV::PointF GetOverheadPosition(const QV::PointF& point, const QV::GameNode* node) const;
    virtual void ShowThinking();

    // Mood (CustomerGroupMood.cpp, CustomerGroupHearts.cpp)

    int GetMood() const { return mood; }
    void SetMood(int level);
    /// Shown at once. A drop below Angry makes the group leave, if its place handler lets it.
    virtual void ChangeMood(int delta);
    /// Shown by filling the hearts.
    virtual void RaiseMood(int amount);
    virtual void GiveTreat(int amount);
    /// Only the first visit of the entertainer counts.
    void FinishBeingEntertained();
    void CreateFloatingHeart();
    /// Whether the mood timer runs.
    virtual bool CanMoodDrop() const;
    bool IsMoodDropDisabled() const { return moodDropDisabled; }
    virtual bool SetMoodDropDisabled(bool disabled) { return moodDropDisabled = disabled; }
    /// The present mood starts anew, for as long as it lasts at the group's place.
    void ResetMoodDropTimer();
    /// The main customer's "moodDropTime" times its value of the key and the difficulty's factor, in whole ms.
    int CalcWaitDuration(const QV::utf8string& multiplierKey, float defaultMultiplier) const;
    /// Ends whatever the hearts were doing, and shows the mood.
    void RefreshHearts();
    /// Null once the group is leaving.
    MoodHearts* GetHearts() const { return heartsHolder.Get(); }

    // The order and its delivery (CustomerGroupOrder.cpp)

    const std::shared_ptr<Order>& GetOrder() const { return order; }
    /// Null without an order, and past its end.
    Step* GetCurrentStep() const;
    /// Notes with each wanted product how happy it makes. The order may be empty.
    virtual void SetOrder(std::shared_ptr<Order> newOrder);
    /// Asks the level's script for the order, and puts the menu in front for a group that wants one.
    virtual void GenerateOrder();
    /// The group changes its mind about what the current step still lacks.
    virtual void CreateOrder();
    /// The entry of the level's "productSettings" for what this customer takes of the current step, or nil.
    QV::LuaVar GetCustomerProductSettings(const Customer* customer) const;
    static int GetProductHappiness(const QV::utf8string& product);

    OrderBalloon* GetOrderBalloon() const { return orderBalloon.Get(); }
    int OrderMaxHorizontalSlotCount() const;
    virtual void CreateOrderBalloon(bool playSound);
    /// Also ends the time for a quick bonus.
    void RemoveOrderBalloon(bool animated);
    void HighlightOrderBalloon();

    /// The heroine's work at the table or at a customer. The task may be null.
    bool OnCustomerWorkStart(Task* task);
    void OnCustomerWorkFinish(Task* task);
    /// Takes the named product, or without a name all that it wants from the worker's tray. True when it got any.
    bool DeliverProductsFromTray(Task* task, const QV::utf8string& productName);
    /// Reacts to a delivery of that many products, which the step has booked already.
    virtual void DeliverProducts(int count);
    virtual void AwardDeliveryBonuses(int count, bool quick, const Step* step);
    void AwardQuickBonus(bool inTime);
    /// The current step is complete.
    virtual void OnOrderServed();
    /// The current step is consumed: the group orders the next, or goes to pay.
    virtual void OnStepDone();
    void PlayConsumeAnimations();

    // Payment (CustomerGroupPayment.cpp)

    /// Adds the payment to the level's open checkout, or to one of its own. With nothing to pay the group leaves.
    void HandleCustomerPay();
    /// The main customer's value of the key, plus from Normal up that of the key with the mood's name.
    int CalculateTipScore(const QV::utf8string& key) const;
    static int CalculateProductTip(const QV::utf8string& product);
    /// The balloon over a paying group. It looks the same in every mood.
    virtual QV::SmartPtr<SpriteExt> CreateTipIcon(int forMood);

    /// The kind of place that it wants, which names its place handler.
    QV::utf8string place;
    /// The queue station at which it pays; empty means "counter".
    QV::utf8string checkoutQueueStationName;

    /// Patience at the lookout and at a dirty table, thinking and eating.
    Timer stateTimer;
    /// How long the present mood lasts.
    Timer moodTimer;

    bool moodDropEnabled = true;
    /// The hearts show although the mood is not dropping.
    bool moodForceShow = false;
    /// Rules out the extra heart for perfect service.
    bool moodEverDropped = false;
    bool maySwitchFromDirtyTable = true;
    /// It pays as soon as it has eaten, or as soon as it reaches the register.
    bool skipCounter = false;
    bool skipRegister = false;
    /// While false, its payment brings only the tips.
    bool paysForOrder = true;
    /// The shift does not end until the group is leaving.
    bool isBlockingForShiftFinish = true;

protected:
    /// What a state does when it begins, and in every tick.
    virtual void EnterState(const QV::utf8string& newState);
    virtual void UpdateState(int ms);
    virtual void WalkToTable();
    /// Has the script walk the customers out.
    virtual void LeaveRoom();
    virtual void UpdateHearts(int ms);

    // The steps of which derived groups make their own variants

    /// The table's script table; nil without a table, so that every key reads as missing.
    QV::LuaVar GetTableScript() const;
    /// Whether it is free, in use, of the right size and of the group's place, however clean.
    bool FitsTable(const Table* candidate) const;
    /// The customers stand up, and both sides forget the link.
    void VacateTable();
    /// Frees the main customer's chair, and the table too when nobody stays behind.
    void StandMainUp();
    static void CancelTasksOf(Customer& customer);
    static void SendWalking(Customer& customer, const Target& target);
    void PlaySitAnimations();
    void ShowThinkIcon(Object& target, bool adaptToCustomerHeight);
    static void SetThinkIconFrameTime(Object& target);
    /// From the feet of the main customer up to where its balloons begin.
    float GetMainHeadHeight() const;

    /// Tells the level's script, and moves on to the next step if the group has one and is in the mood for it.
    bool AdvanceToNextStep();
    bool SkipsThinking() const;

    /// The switches, the story and the end of the shift, whatever the state.
    bool IsMoodDropAllowed() const;
    /// The states in which no group loses patience. Eating is not among them.
    bool IsInPatientState() const;
    /// The order balloon or other overhead that the hearts belong over; null when there is none.
    SpriteExt* PrepareHeartsOverhead() const;
    /// Lets the hearts appear or fade, and says whether they are to be shown. A running gain always shows them.
    bool ShowHearts(bool wanted, int ms);
    void PlaceHearts(QV::GameNode* anchor);
    /// While the group eats, puts the hearts at its script's "moodHeartsGesturePosition". False when that is not so.
    bool PlaceHeartsAtGesturePosition();
    /// Shows one heart for each level, and drains the last with the mood timer.
    void UpdateMoodHeart();

    /// True when it leaves satisfied.
    bool leaveReason = false;

private:
    static constexpr int NoCountdown = -1;
    static constexpr int MenuHintDelayMs = 500;

    void LinkCustomer(Customer& customer);
    void ReplayCustomerAnimations();
    void SetOrderFromLua(const QV::LuaVar& value);
    void SetTableFromLua(const QV::LuaVar& value);

    void StartStateTimer(const char* durationKey);
    void EnterWaitingAtLookout();
    void EnterWaitingAtDirtyTable();
    void EnterOrderingMenu();
    void EnterThinking();
    void EnterOrdering();
    void EnterEating();
    void EnterWaitingForTableClick();
    void EnterLookingForCounterPosition();
    void EnterPaying();
    void EnterLeaving();
    void UpdateLookout();
    void UpdateWaitingAtLookout();
    void UpdateWalkingToTable();
    void UpdateWaitingAtDirtyTable();
    void UpdateMenuCountdown(int ms);
    void UpdateOrderVisibility(int ms);
    void RestartShowMenuCountdown();
    bool TrySwitchingTable();
    void OnCustomersLost();
    void UpdateQuickBonusTimer(int ms);

    bool AreOthersIdle(const Customer* customer) const;
    void DismissClockSprite();

    void ShowDirtyTablesHint();
    void OnMenuTimeout();
    void ShowBathHint();

    QV::utf8string GetMoodPlace() const;
    float CalcMoodDuration() const;
    void StoreMood(int level);
    void UpdateMood(int ms, bool dropping);
    void OnMoodTimerExpired();
    void UpdateMoodFill(int ms);
    void ShowAddHeartsFloater(int gain);
    bool AreHeartsLingeringAtTable() const;

    std::shared_ptr<Order> RequestOrder();
    bool WantsMenuFirst() const;
    std::vector<QV::utf8string> TakeProductsFromTray(Task* task);
    void ReactToWrongDelivery(Task* task);
    void CompleteDelivery(int count, const Step& step);
    void RewardDelivery(int moodGain);
    bool IsPerfectServicePossible() const;
    void PlayFinishedEatingSound() const;

    int CalculateMoney() const;
    int CalculateTip() const;
    void RefreshPayAppearance();

    std::vector<QV::WeakPtr<Customer>> customers;
    QV::WeakPtr<Table> table;
    /// The nodes that are the handlers.
    QV::WeakPtr<QV::GameNode> placeHandler;
    QV::WeakPtr<QV::GameNode> counterHandler;

    QV::utf8string state = CustomerGroupState::None;
    QV::utf8string previousState;
    /// Where the main customer stood when the group arrived.
    QV::PointF arrivalPosition;
    /// In ms: until the hint about the menu, and until a balloon that shows the order only briefly hides it.
    int menuCountdown = MenuHintDelayMs;
    int showMenuCountdown = NoCountdown;

    int mood = Mood::Happy;
    bool moodDropDisabled = false;
    QV::SmartPtr<MoodHearts> heartsHolder;
    /// The y that the hearts had over the order balloon.
    float orderingHeartsY = 0;

    std::shared_ptr<Order> order;
    QV::SmartPtr<OrderBalloon> orderBalloon;
    bool quickBonus = false;
    Timer quickBonusTimer;
};
