#include "source/dialogs/level/HintDialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Numeric.h"
#include "engine/core/messages/MessageData.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/level/Level.h"
#include "source/dialogs/MenuDialog.h"
#include "source/dialogs/level/BubblePlacement.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/WindowSize.h"
#include "source/game/level/iLevelScene.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;
using enum HintDialogDescription::Flag;

namespace
{

constexpr float HighlightMargin = 24;

/// The rectangle between two points of the screen, in the frame of the node's children.
RectF ToFrameOf(const GameNode& node, const PointF& corner, const PointF& opposite)
{
    const PointF start = node.ToNodeLocal(corner.x, corner.y);
    const PointF size = node.ToNodeLocal(opposite.x, opposite.y) - start;
    return RectF(start.x, start.y, size.x, size.y).Normalized();
}

bool IsShownInTree(const GameNode* node)
{
    const bool exists = node != nullptr;
    for (; node; node = node->GetParent())
    {
        if (!node->IsVisible() || node->IsObsolete())
            return false;
    }
    return exists;
}

} // namespace

HintDialog::HintDialog()
{
    SetName(Name);
    // It decides for each click whether what lies beneath may have it.
    SetModal(false);
    playShowHideSound = false;
    // The click that closes it may need the scene to be free of hints at once.
    doHideAnimation = false;
}

HintDialog::~HintDialog()
{
    ResumeLevel();
}

void HintDialog::SetDescription(std::shared_ptr<HintDialogDescription> newDescription)
{
    description = std::move(newDescription);
    doDarkenBackground = HasFlag(DoDarkenBackground);
    if (Label* text = FindChild<Label>("text"); text && description)
        text->SetTextId(description->hintId);
    if (GameNode* button = FindChild("close"))
        button->SetVisible(HasFlag(ShowButton));
}

// Life cycle

void HintDialog::OnShow()
{
    MorDialog::OnShow();
    if (description)
        MarkHintSeen(description->hintId);

    // Elsewhere the level is only a backdrop.
    const iLevelScene* scene = GetCurrentLevelScene();
    Level* level = scene && scene->IsGameScene() ? GetCurrentLevel() : nullptr;
    if (level && level->IsGameplayRunning())
        playedLevel = level;
    if (level && HasFlag(BlockInputToLevel) && pausedLevel.IsExpired())
    {
        pausedLevel = level;
        level->IncPaused();
    }
    UpdateBackButton();
}

void HintDialog::Tick(int ms)
{
    const auto self = KeepAlive(this);
    MorDialog::Tick(ms);
    if (GetDialogState() != State::Shown)
        return;

    // The menu opens beneath the other dialogs, where the hint would cover it and swallow its clicks.
    const Scene* scene = GetCurrentScene();
    SetVisible(!scene || !scene->HasDialog(MenuDialog::Name));
    if (!IsVisible())
        return;

    UpdateBackButton();
    shownMs = std::min(shownMs + ms, GuardMs);
    if (HasFlag(DoSubjectTick) && !pausedLevel.IsExpired())
    {
        for (const SmartPtr<GameNode>& subject : GetSubjects())
            subject->TickTree(ms);
    }

    const Level* level = playedLevel.Get();
    if (HasFlag(OnlyDuringGamePlay) && level && !level->IsGameplayRunning())
        Close();
    else
        Place();
}

void HintDialog::UpdateBackButton()
{
    GameNode* back = FindChild("back");
    const Scene* scene = GetCurrentScene();
    if (!back || !scene)
        return;

    // Those menus open above the bubble, which the level's stands aside for; what else lies beneath must wait. A
    // scene's own way back would lose the hint, and with it the step of the tutorial that it explains.
    const bool isAlone =
        std::ranges::all_of(scene->GetDialogs(), [this](const SmartPtr<Dialog>& dialog) { return dialog == this; });
    back->SetVisible(!isAlone || !IsShownInTree(scene->FindChild<Button>("menu")));
}

void HintDialog::OnHidden()
{
    ResumeLevel();
}

void HintDialog::ResumeLevel()
{
    if (const SmartPtr<Level> level = std::exchange(pausedLevel, {}).Lock())
        level->DecPaused();
}

void HintDialog::FinishClosing()
{
    // No hint is shown while another is listed in the scene, and the callback may want to show the next.
    MorDialog::FinishClosing();
    if (const std::shared_ptr<HintDialogDescription> closed = description)
    {
        MarkHintSeen(closed->hintId);
        SavePlayers();
        if (closed->onClose)
            closed->onClose(closed->hintId);
    }
}

// Placing

void HintDialog::Layout()
{
    const auto self = KeepAlive(this);
    MorDialog::Layout();
    Place();
}

RectF HintDialog::GetBoxOf(const GameNode& node) const
{
    return ToFrameOf(*GetParent(), node.GetScreenTopLeft(), node.GetScreenBottomRight());
}

RectF HintDialog::GetBoxOfHolder(const GameNode& target) const
{
    const GameNode* node = &target;
    const Dialog* holder = nullptr;
    for (; node && !holder; node = node->GetParent())
        holder = dynamic_cast<const Scene*>(node) ? nullptr : dynamic_cast<const Dialog*>(node);
    if (!holder || holder == this)
        return GetBoxOf(target);

    // Its ribbon and its close button stand out beyond its panel.
    RectF box = GetBoxOf(*holder);
    for (const SmartPtr<GameNode>& part : holder->GetComponents()->GetChildren())
    {
        if (part->IsVisible() && part->GetWidth() > 0 && part->GetHeight() > 0)
            box = box.Union(GetBoxOf(*part));
    }
    return box;
}

void HintDialog::Place()
{
    if (!description || !GetParent())
        return;

    const std::vector<SmartPtr<GameNode>> subjects = GetSubjects();
    const GameNode* target = description->target.Get();
    if (!target && !subjects.empty())
        target = subjects.front().Get();
    const bool isCentered = !target || IsAutoCenter();

    Sprite* pointer = FindChild<Sprite>("pointer");
    const RectF screen = ToFrameOf(*GetParent(), {}, GetWindowSize());
    const BubblePlacement placement =
        isCentered ? BubblePlacement{.center = screen.Center()}
                   : BubblePlacement::Find(*description, GetBoxOf(*target), GetBoxOfHolder(*target), GetSize(),
                                           pointer ? pointer->GetLocalBottom() : 0, screen);
    SetLocation(placement.center.x, placement.center.y);
    if (pointer)
    {
        pointer->SetVisible(!isCentered && description->pointerType != HintDialogDescription::Pointer::None);
        pointer->SetLocation(placement.pointerX, placement.pointsUp ? GetLocalTop() : GetLocalBottom());
        pointer->SetRotation(placement.pointsUp ? Pi : 0);
    }
    PlaceHighlight();
}

void HintDialog::PlaceHighlight()
{
    Sprite* highlight = FindChild<Sprite>("highlight");
    if (!highlight)
        return;

    const std::vector<SmartPtr<GameNode>> subjects = GetSubjects();
    highlight->SetVisible(HasFlag(SubjectHighlight) && !subjects.empty());
    if (!highlight->IsVisible())
        return;

    RectF box = GetBoxOf(*subjects.front());
    for (const SmartPtr<GameNode>& subject : subjects)
        box = box.Union(GetBoxOf(*subject));
    const PointF center = box.Center() - GetLocation();
    highlight->SetSize(box.width + 2 * HighlightMargin, box.height + 2 * HighlightMargin);
    highlight->SetLocation(center.x, center.y);
}

// Input

std::vector<SmartPtr<GameNode>> HintDialog::GetSubjects() const
{
    std::vector<SmartPtr<GameNode>> alive;
    if (!description)
        return alive;

    for (const WeakPtr<GameNode>& link :
         description->subjects.empty() ? std::vector{description->target} : description->subjects)
    {
        if (const SmartPtr<GameNode> subject = link.Lock(); subject && !subject->IsObsolete())
            alive.push_back(subject);
    }
    return alive;
}

bool HintDialog::IsOnSubject(const PointF& point) const
{
    return std::ranges::any_of(GetSubjects(), [&](const auto& subject) { return subject->IsInside(point.x, point.y); });
}

bool HintDialog::IsBlocked(const PointF& point) const
{
    if (HasFlag(UnblockInputToSubject) && IsOnSubject(point))
        return false;
    return HasFlag(BlockInputToLevel) || IsInside(point.x, point.y);
}

bool HintDialog::IsClosedByClickAt(const PointF& point) const
{
    const bool onSubject = IsOnSubject(point);
    // A hint that does not say what counts as inside means its bubble.
    const bool bubbleCounts = HasFlag(SelfCountsForIsInside) || !HasFlag(SubjectCountsForIsInside);
    const bool inside =
        (bubbleCounts && IsInside(point.x, point.y)) || (HasFlag(SubjectCountsForIsInside) && onSubject);
    if ((HasFlag(CloseOnClickSubject) && onSubject) || (HasFlag(CloseOnClickInside) && inside))
        return true;

    const bool reachesSubject = HasFlag(UnblockInputToSubject) && onSubject;
    return IsClosedByAnyClick() && (shownMs >= GuardMs || reachesSubject);
}

bool HintDialog::IsClosedByAnyClick() const
{
    // One that waits for a click on a subject that has gone must not hold the game for ever.
    const bool isStuck = GetSubjects().empty() && !HasFlag(ShowButton);
    return HasFlag(CloseOnClickAnywhere) || isStuck;
}

bool HintDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "back")
        return MorDialog::HandleCommand(command, sender);

    // Like a click anywhere, it waits out the guard; one that waits for its subject refuses it.
    if (GetDialogState() == State::Shown && IsVisible() && IsClosedByAnyClick() && shownMs >= GuardMs)
        Close();
    return true;
}

bool HintDialog::OnMouseLeftDown(const MouseMessageData& mouse)
{
    const auto self = KeepAlive(this);
    if (GetDialogState() != State::Shown)
        return false;

    MorDialog::OnMouseLeftDown(mouse);
    const bool blocked = IsBlocked(mouse);
    if (IsClosedByClickAt(mouse))
        Close();
    return blocked;
}

bool HintDialog::OnMouseMove(const MouseMessageData& mouse)
{
    MorDialog::OnMouseMove(mouse);
    return IsBlocked(mouse);
}

bool HintDialog::OnMouseRightDown(const MouseMessageData& mouse)
{
    MorDialog::OnMouseRightDown(mouse);
    return IsBlocked(mouse);
}

bool HintDialog::OnMouseWheel(const ScrollMessageData& /*wheel*/)
{
    return HasFlag(BlockInputToLevel);
}
