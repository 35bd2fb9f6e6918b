#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"
#include "source/game/challenges/ChallengeTraits.h"

#include <memory>

namespace QV
{
class Image;
class Modifier;
class Sprite;
} // namespace QV

class BonusFloater;
class ChallengeManager;
class CustomerGroup;
class FloaterSequence;
class Object;
class Order;
class Task;
class WorkTask;

/// An extra goal or rule of a level, and the base of all its kinds. The game reports what happens through the hooks;
/// a kind overrides those that it needs, keeps the progress and decides the outcome.
///
/// Setup runs before the challenge has its manager and before the level holds that. Hooks keep arriving after the
/// outcome, and one hook may set off another.
class Challenge : public QV::BaseObject, public QV::LuaObject
{
public:
    using ShiftEnd = ChallengeTraits::ShiftEnd;
    using ModifierPtr = std::shared_ptr<QV::Modifier>;

    explicit Challenge(const ChallengeTraits& traits = {});

    static void RegisterLuaClass(QV::LuaState* state);
    /// Reads the common keys of the entry in "challenges". A kind's Setup calls it first.
    void Setup(const QV::LuaVar& entry) override;

    // Goal and progress

    /// What the progress is measured against.
    int GetTotalGoal() const { return goal; }
    /// The number that the goal text shows.
    virtual int GetGoal() const { return goal; }
    /// It may lie outside 0 to the goal.
    int GetProgress() const { return progress; }
    int GetClampedProgress() const;
    /// The text id of the goal text, without the suffix of the level's option.
    const QV::utf8string& GetDescription() const { return description; }
    /// Empty when the entry names none.
    const std::shared_ptr<QV::Image>& GetIcon() const { return icon; }

    /// Tells the level and the bar, and completes a count goal. Ignored once the challenge is completed.
    void SetProgress(int value);
    /// Lets the kind work its progress out in UpdateProgress, then tells the level and completes a count goal.
    void RefreshProgress();
    void CheckCompletion();
    void UpdateBarAlert();

    // The rules. The traits answer unless a kind knows better.

    /// Stars count from 1. True completes the challenge.
    virtual bool OnStarReached(int star);
    /// Asked when the shift ends. True completes the challenge.
    virtual bool IsGoalReached() const;
    virtual bool HasCountGoal() const { return traits.countGoal.value_or(!IsAvoidance()); }
    virtual bool IsAvoidance() const { return traits.avoidance; }
    virtual bool ShowsProgress() const { return traits.showsProgress.value_or(showsProgress); }
    virtual bool ShowsEventProgress() const { return traits.showsEventProgress.value_or(ShowsProgress()); }
    virtual float GetAlertFraction() const { return traits.alertFraction; }

    // Hooks of the level

    /// While the shift is played and the outcome is open.
    virtual void Update(int /*ms*/) {}
    virtual void OnAvailableProductsChosen() {}
    /// The walker is empty for the hero, and else a character's name.
    virtual void OnHeroWalk(float /*distance*/, const QV::utf8string& /*walker*/) {}
    /// The object under the mouse has changed.
    virtual void OnLevelNotify() {}
    /// The level message "challenge".
    virtual void OnScriptMessage(const QV::LuaVar& /*data*/) {}
    /// Before the payments of the open checkout become score, so a kind may still change them.
    virtual void OnCheckout(int /*comboBonus*/) {}
    /// For each money floater of a checkout. For a forfeited payment it is a floater of no value, which only gives the
    /// place and the stack. Returns the link that the next floater follows.
    virtual ModifierPtr FilterScoreFloater(FloaterSequence* /*sequence*/, BonusFloater* /*floater*/,
                                           const ModifierPtr& /*root*/, const ModifierPtr& tail)
    {
        return tail;
    }

    // Hooks of the customer groups. Moods run from 0 (angry) to 4 (ecstatic).

    virtual void OnGroupArrived(CustomerGroup* /*group*/) {}
    /// Whenever a group that has an order is given the state "Ordering", also again.
    virtual void OnGroupStateChanged(CustomerGroup* /*group*/, Order* /*order*/) {}
    /// A delivery has left nothing of the order's step outstanding. The place is "table", "counter" or the like.
    virtual void OnProductsDelivered(CustomerGroup* /*group*/, int /*mood*/, const QV::utf8string& /*place*/) {}
    /// For each product that is handed over from the tray; then OnTrayDeliveryDone, once.
    virtual void OnProductServed(CustomerGroup* /*group*/, const QV::utf8string& /*customerType*/,
                                 const QV::utf8string& /*product*/)
    {
    }
    virtual void OnTrayDeliveryDone(CustomerGroup* /*group*/) {}
    virtual void OnQuickBonus(bool /*paid*/) {}
    virtual void OnCustomerChain(int /*chain*/) {}
    virtual void OnFullOrderAtOnce(int /*productCount*/) {}
    virtual void OnEntertained(CustomerGroup* /*group*/, bool /*belowEcstatic*/) {}
    /// Also when the mood stayed the same.
    virtual void OnMoodChanged(int /*mood*/) {}
    virtual void OnTip(int /*tip*/) {}
    /// The reason is 1 for a satisfied group and 0 for an angry one; scripts may pass others.
    virtual void OnGroupLeaving(CustomerGroup* /*group*/, int /*reason*/) {}

    // Hooks of the tray

    virtual void OnTrayChanged(int /*oldCount*/, int /*newCount*/, int /*slotCount*/, bool /*byDelivery*/) {}
    /// After the OnTrayChanged of the addition.
    virtual void OnProductAddedToTray(QV::Sprite* /*product*/) {}
    /// A thrown product has landed.
    virtual void OnTrayIconCreated(QV::Sprite* /*product*/) {}
    /// These two come before the OnTrayChanged of the removal, in this order.
    virtual void OnProductRemovedFromTray(QV::Sprite* /*product*/, bool /*byDelivery*/) {}
    virtual void OnProductMelted(QV::Sprite* /*product*/) {}

    // Hooks of objects and tasks

    /// Only for ingredients that have "failChallengeOnDecay".
    virtual void OnProductDecayed(const QV::utf8string& /*ingredient*/) {}
    virtual void OnStockChanged(Object* /*object*/, int /*stock*/, int /*change*/) {}
    /// Nothing reports this at present.
    virtual void OnStockEvent(const QV::utf8string& /*name*/, int /*stock*/, int /*change*/) {}
    virtual void OnTaskAdded(Task* /*task*/) {}
    virtual void OnWorkTaskStarted(WorkTask* /*task*/) {}
    virtual void OnWorkFinished(Task* /*task*/) {}
    /// The cleaning of a table begins, and ends.
    virtual void OnWorkTaskAdded(Task* /*task*/) {}
    virtual void OnTableCleaned(Task* /*task*/) {}

    // Hooks of the level's script, which calls them on the manager

    virtual void SetupEvent(int /*goal*/, bool /*showsEventProgress*/) {}
    virtual void OnEventProgress(float /*amount*/) {}
    virtual void OnEventCompleted() {}
    virtual void OnEventFailed() {}
    /// The answer goes back to the script.
    virtual bool OnMouseFound(Object* /*mouse*/) { return false; }
    virtual void OnMouseHidden() {}
    virtual void OnRestock(const QV::utf8string& /*name*/, int /*amount*/) {}
    virtual void OnGrowProductsPicked(int, int) {}
    virtual void OnHandsBurned() {}
    virtual void OnStartPreparing(const QV::utf8string& /*name*/) {}
    virtual void OnBecomeAvailable(const QV::utf8string& /*name*/) {}
    virtual void OnDecay(const QV::utf8string& /*name*/) {}
    virtual void OnDeactivate(const QV::utf8string& /*name*/) {}

protected:
    /// How long a lost challenge shift usually goes on, so that the player sees what went wrong.
    static constexpr int UsualFailDelayMs = 3000;

    virtual void UpdateProgress() {}
    void AddProgress(int amount = 1) { SetProgress(progress + amount); }

    // Through the manager. Without one they do nothing, and answer false or 0.
    void Complete();
    /// With a negative delay the level does not end the shift by itself.
    void Fail(int finishDelayMs = UsualFailDelayMs);
    bool IsCompleted() const;
    /// Completed, or found to be won at the end of the shift, after which the ticks go on.
    bool IsWon() const;
    bool HasFailed() const;
    /// The level's elapsed time at the last tick, in ms.
    float GetShiftTime() const;
    float GetSecondsSince(float shiftTime) const;

    static bool HasFirstStar();
    /// A string of the entry, as a rule a text id; empty when it has none.
    QV::utf8string GetEntryText(QV::LuaText key) const { return GetLuaTable().Get(key, ""); }

    int goal = 1;
    /// Writing it directly tells nobody and completes nothing.
    int progress = 0;
    /// The entry's "id", which some kinds take as their parameter.
    QV::utf8string id;
    /// The entry's "bar".
    bool showsProgress = true;

private:
    friend class ChallengeManager;

    void ChooseIcon(const QV::LuaVar& entry);

    ChallengeTraits traits;
    /// It owns this challenge, and clears the link when it goes.
    ChallengeManager* manager = nullptr;
    QV::utf8string description;
    std::shared_ptr<QV::Image> icon;
    bool alertShown = false;
};

/// The challenge of the current level; null when there is none. This is how the game reaches the hooks.
Challenge* GetCurrentChallenge();

/// The product's "category" in the current level's "productSettings"; empty when it has none.
QV::utf8string GetProductCategory(const QV::utf8string& product);
