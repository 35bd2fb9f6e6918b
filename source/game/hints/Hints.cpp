#include "source/game/hints/Hints.h"

#include "engine/core/Services.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaClass.h"
#include "source/cm/progress/Player.h"
#include "source/cm/world/Character.h"
#include "source/game/hints/HintChoice.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"

#include <algorithm>

using QV::utf8string;
using Pointer = HintDialogDescription::Pointer;

namespace
{

constexpr float UnseenBonus = 10'000'000;
constexpr int SeenWaitMs = 30'000;
constexpr int CleanerWaitMs = 10'000;
constexpr int ReadyIngredientWaitMs = 3500;

bool AreHintsSwitchedOn(const Player& player)
{
    const QV::GameSettings* settings = QV::GetServices().settings;
    return player.showHints && (!settings || settings->GetUseHints());
}

} // namespace

struct Hints::Candidate
{
    /// False until it has been wanted for as long as it has to wait.
    bool Wait(int ms)
    {
        if (elapsedMs < waitMs)
            elapsedMs += ms;
        return elapsedMs >= waitMs;
    }

    void RemoveArrow()
    {
        RemoveHintArrow(arrow.Get(), true);
        arrow = nullptr;
    }

    /// The latest one.
    HintArrowRequest request;
    int waitMs = 0;
    int elapsedMs = 0;
    /// It was requested in this frame.
    bool wanted = false;
    QV::SmartPtr<SpriteExt> arrow;
    QV::WeakPtr<QV::GameNode> arrowTarget;
};

Hints::Hints()
{
    SetLuaClass("Hints");
}

Hints::~Hints() = default;

void Hints::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Hints, GameNode>(state, "Hints")
        .Method("successfulSequence", &Hints::SuccessfulSequence)
        .Method("doTrayFullTip", &Hints::DoTrayFullTip)
        .Getter("arrowTarget", &Hints::GetArrowTarget);
}

void Hints::Setup(const QV::LuaVar& description)
{
    GameNode::Setup(description);
    // The level makes its own controller without a description, and that one keeps the standard wait.
    if (description.CountPairs() > 0)
        defaultWaitMs = QV::GetLuaGlobal("DEFAULT_HINT_ARROW_WAIT_DURATION").ToInt();
}

void Hints::Tick(int ms)
{
    const QV::SmartPtr<Level> level = GetCurrentLevel();
    const Player* player = GetCurrentPlayer();
    if (!level || !level->AllowsHints() || !player)
        return;
    const MorLevel* restaurant = GetCurrentMorLevel();
    const bool tutorial = restaurant && restaurant->IsTutorialActive();
    if (!level->IsGamePlayLevel() && !tutorial)
        return;
    if (!AreHintsSwitchedOn(*player) || (level->IsInStory() && !tutorial))
    {
        HideArrows(nullptr);
        return;
    }

    if (!level->IsChoosing())
        ChooseHints(*level);
    if (ShowQueuedDialogHint())
        return;
    MakeCurrent(SelectBest(ms));
    HideArrows(current);
}

void Hints::ChooseHints(Level& level)
{
    for (const CandidatePtr& candidate : candidates)
        candidate->wanted = false;
    HintChoice(*this, level).Run(orderSubject);
}

void Hints::RequestArrow(HintArrowRequest request)
{
    const bool seen = !ShouldShowHint(request.id);
    if (!seen)
        request.importance += UnseenBonus;
    if (const QV::GameNode* target = request.target.Get())
        target->GetLuaTable().ReadEnum("hintArrowDirection", request.direction, HintArrowDirectionNames);

    auto found = std::ranges::find_if(candidates, [&request](auto& known) { return known->request.id == request.id; });
    if (found == candidates.end())
    {
        found = candidates.insert(found, std::make_shared<Candidate>());
        (*found)->waitMs = ChooseWait(request, seen);
    }
    (*found)->request = std::move(request);
    (*found)->wanted = true;
}

int Hints::ChooseWait(const HintArrowRequest& request, bool seen) const
{
    const utf8string& id = request.id;
    if (seen)
        return SeenWaitMs;
    if (id == "cleaner")
        return CleanerWaitMs;
    if (id.Contains(".ready"))
        return ReadyIngredientWaitMs;
    if (id == "mouse" || id == "customers waiting at dirty table" || id.Contains("Manual arrow"))
        return 0;
    return request.waitMs >= 0 ? request.waitMs : defaultWaitMs;
}

Hints::CandidatePtr Hints::SelectBest(int ms)
{
    CandidatePtr best;
    for (const CandidatePtr& candidate : candidates)
    {
        if (candidate->request.target.IsExpired())
            candidate->wanted = false;
        if (!candidate->wanted || !candidate->Wait(ms))
            continue;

        const float lead = best ? candidate->request.importance - best->request.importance : 0;
        if (!best || (MayChallengeCurrent(candidate) && (lead > 0 || (lead == 0 && candidate == current))))
            best = candidate;
    }
    return best;
}

bool Hints::MayChallengeCurrent(const CandidatePtr& candidate) const
{
    return candidate == current || candidate->request.mayCancelCurrentHint || !current || !current->wanted ||
           current->request.mayBeCancelledByOtherHint;
}

void Hints::MakeCurrent(const CandidatePtr& best)
{
    const bool changed = !current || !best || current->request.id != best->request.id;
    current = best;
    if (!best)
        return;
    for (const CandidatePtr& other : candidates)
    {
        if (changed && other != best)
            other->elapsedMs = 0;
    }

    const HintArrowRequest& request = best->request;
    if (best->arrowTarget != request.target)
        best->RemoveArrow();
    if (!best->arrow)
    {
        best->arrow = CreateHintArrow(request.id, request.direction, *request.target.Lock());
        best->arrowTarget = request.target;
    }
}

void Hints::HideArrows(const CandidatePtr& kept)
{
    for (const CandidatePtr& candidate : candidates)
    {
        if (candidate != kept)
            candidate->RemoveArrow();
    }
    std::erase_if(candidates,
                  [&kept](const CandidatePtr& candidate) { return candidate != kept && !candidate->wanted; });
}

utf8string Hints::GetCurrentHintId() const
{
    return current && current->arrow ? current->request.id : utf8string();
}

QV::GameNode* Hints::GetArrowTarget() const
{
    return current && current->arrow ? current->request.target.Get() : nullptr;
}

std::shared_ptr<HintDialogDescription> Hints::QueueDialogHint(const utf8string& hintId, QV::GameNode* subject,
                                                              int flags, Pointer pointer)
{
    if (!(flags & HintDialogDescription::HintShowMultipleTimes) && !ShouldShowHint(hintId))
        return nullptr;
    if (std::ranges::any_of(dialogQueue, [&hintId](const auto& queued) { return queued->hintId == hintId; }))
        return nullptr;

    const auto description = std::make_shared<HintDialogDescription>(hintId);
    description->PointAt(subject);
    description->flags = flags;
    description->pointerType = pointer;
    dialogQueue.push_back(description);
    return description;
}

bool Hints::ShowQueuedDialogHint()
{
    if (dialogQueue.empty())
        return false;
    const std::shared_ptr<HintDialogDescription> description = dialogQueue.front();
    dialogQueue.pop_front();
    ShowHintDialog(description);
    current = nullptr;
    HideArrows(nullptr);
    return true;
}

void Hints::SuccessfulSequence(const utf8string& hintId)
{
    MarkHintSeen(hintId);
}

void Hints::DoTrayFullTip()
{
    const MorLevel* level = GetCurrentMorLevel();
    if (Tray* tray = level ? level->FindTrayFor(level->GetHero()) : nullptr)
        ShowTipOnce("TrayFull", tray, Pointer::BottomLeft, QV::Anchor::Top);
}

void Hints::ShowMeltingProductsTip(QV::GameNode* product)
{
    if (product)
        ShowTipOnce("MeltingProducts", product, Pointer::BottomLeft, QV::Anchor::TopRight);
}

Hints* GetCurrentHints()
{
    const Level* level = GetCurrentLevel();
    return level ? dynamic_cast<Hints*>(level->GetHintsNode()) : nullptr;
}
