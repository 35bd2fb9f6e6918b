#pragma once

#include "engine/scene/GameNode.h"
#include "source/game/hints/HintArrow.h"
#include "source/game/hints/HintDialogDescription.h"

#include <deque>

class Level;

/// The wish to point an arrow at something, which has to be repeated every frame.
struct HintArrowRequest
{
    static constexpr int DefaultWait = -1;

    /// The hint's id, and the name of its arrow.
    QV::utf8string id;
    float importance = 0;
    QV::WeakPtr<QV::GameNode> target;
    /// The target's "hintArrowDirection" replaces it.
    HintArrowDirection direction = HintArrowDirection::Automatic;
    bool mayCancelCurrentHint = false;
    bool mayBeCancelledByOtherHint = false;
    /// How long it must have been wanted before it is shown. Only the first request's counts.
    int waitMs = DefaultWait;
};

/// A level's hint controller, the Lua global "hints". Every frame it gathers the arrows that are wanted (HintChoice),
/// lets each wait its time and shows the most important one; a queued dialog hint goes before them all.
class Hints : public QV::GameNode
{
public:
    Hints();
    ~Hints() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void Tick(int ms) override;

    /// A hint that the player has not seen goes before all that were seen, and those wait much longer.
    void RequestArrow(HintArrowRequest request);
    /// Null when the hint was seen or is in the queue already.
    std::shared_ptr<HintDialogDescription> QueueDialogHint(const QV::utf8string& hintId, QV::GameNode* subject,
                                                           int flags, HintDialogDescription::Pointer pointer);
    /// Empty while no arrow is shown.
    QV::utf8string GetCurrentHintId() const;
    /// What the arrow that is shown points at; null while none is.
    QV::GameNode* GetArrowTarget() const;

    /// The player has done what the hint teaches.
    void SuccessfulSequence(const QV::utf8string& hintId);
    /// Both are shown once for a profile.
    void DoTrayFullTip();
    void ShowMeltingProductsTip(QV::GameNode* product);

private:
    struct Candidate;
    using CandidatePtr = std::shared_ptr<Candidate>;

    int ChooseWait(const HintArrowRequest& request, bool seen) const;
    void ChooseHints(Level& level);
    bool ShowQueuedDialogHint();
    CandidatePtr SelectBest(int ms);
    bool MayChallengeCurrent(const CandidatePtr& candidate) const;
    void MakeCurrent(const CandidatePtr& best);
    void HideArrows(const CandidatePtr& kept);

    /// In the order of their first requests.
    std::vector<CandidatePtr> candidates;
    CandidatePtr current;
    std::deque<std::shared_ptr<HintDialogDescription>> dialogQueue;
    int defaultWaitMs = 2000;
    /// The customer or object whose order the arrows are leading the player through.
    QV::WeakPtr<QV::GameNode> orderSubject;
};

/// That of the current level; null when there is none.
Hints* GetCurrentHints();
