#include "source/scenes/trophies/TrophyPanel.h"

#include "engine/core/BindWeakly.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "source/game/level/WindowSize.h"
#include "source/game/profile/TrophyTexts.h"

using namespace QV;

namespace
{

constexpr const char* BoxName = "text_box";
constexpr const char* ExpandButton = "opener";
constexpr const char* CollapseButton = "opener2";
constexpr const char* ExpandGroup = "showtextbox";
constexpr const char* CollapseGroup = "hidetextbox";

constexpr PointF CollapsedSize{223, 235};
/// Of the collapsed box, from where it would touch the window's bottom edge at the right corner.
constexpr PointF CornerOffset{-140, 12};
/// The box changes its size at this fraction of the window's width.
constexpr float FoldPosition = 0.65f;
constexpr float DropHeight = 500;

constexpr int MoveMs = 400;
constexpr int FadeMs = 180;
constexpr int FadeInDelayMs = 520;
constexpr int PeekMs = 4000;

ModifierPtr Resize(GameNode& box, PointF from, PointF to)
{
    const auto step = ModifierLocationLine::CreateFromTo(box, from.x, from.y, to.x, to.y, MoveMs);
    step->AnimateSize();
    return step;
}

} // namespace

void TrophyPanel::RememberGeometry()
{
    const GameNode* box = scene.FindChild(BoxName);
    if (!box)
        return;

    windowWidth = GetWindowSize().x;
    boxLocation = box->GetLocation();
    boxSize = {box->GetWidth(), box->GetHeight()};
    if (const GameNode* icon = box->FindChild("icon"))
        iconX = icon->GetX();
}

void TrophyPanel::Layout()
{
    // A scene is laid out once before the geometry is known.
    GameNode* box = scene.FindChild(BoxName);
    if (!box || windowWidth == 0)
        return;

    const float growth = GetWindowSize().x - std::exchange(windowWidth, GetWindowSize().x);
    boxLocation.x += growth / 2;
    box->SetX(box->GetX() + (box->GetWidth() < boxSize.x ? growth : growth / 2));
}

void TrophyPanel::ConnectButtons()
{
    if (Button* expand = scene.FindChild<Button>(ExpandButton))
    {
        expand->GetOnClick() = BindWeakly(&scene, [this](GameNode*) { ShowTextBox(PeekMs); });
        expand->SetEnabled(false);
    }
    if (Button* collapse = scene.FindChild<Button>(CollapseButton))
        collapse->GetOnClick() = BindWeakly(&scene, [this](GameNode*) { HideTextBox(0); });
}

void TrophyPanel::ShowTexts(const TrophyTexts& texts)
{
    if (Label* title = scene.FindChild<Label>("title"))
        title->SetText(texts.title);
    if (Label* counter = scene.FindChild<Label>("counter"))
        counter->SetText(texts.counter);
    if (Label* description = scene.FindChild<Label>("description"))
    {
        description->SetText(texts.description);
        description->SetY(description->GetLuaField(texts.counter.empty() ? "y1" : "y2").ToFloat());
    }
}

void TrophyPanel::HideTextBox(int delayMs)
{
    GameNode* box = scene.FindChild(BoxName);
    if (!box)
        return;

    const PointF window = GetWindowSize();
    const PointF corner = PointF(window.x, window.y - box->GetHeight() / 2) + CornerOffset;
    DisableButtons(AnimTree::AddGroupToScene(scene, CollapseGroup))
        ->Add(ModifierDelay::Create(delayMs))
        ->Add(ModifierLocationLine::CreateHorizontal(box, boxLocation.x, FoldPosition * window.x, MoveMs))
        ->Also(ModifierLocationLine::CreateHorizontal(box->FindChild("icon"), iconX, 0, MoveMs))
        ->Also(ModifierAlpha::CreateFromTo(box->FindChild("infoParent"), 1, 0, FadeMs))
        ->Also(Resize(*box, boxSize, CollapsedSize))
        ->Add(ModifierFollow::CreateDrop(box, corner, DropHeight, MoveMs, Easing::EaseOut))
        ->Add(EnableButton(ExpandButton, true));
}

void TrophyPanel::ShowTextBox(int hideAfterMs)
{
    GameNode* box = scene.FindChild(BoxName);
    if (!box)
        return;

    AnimTree::CancelAllAnimations(ExpandGroup);
    AnimTree::CancelAllAnimations(CollapseGroup);

    ModifierPtr last = AnimTree::AddGroupToScene(scene, ExpandGroup);
    // What was cancelled may have left the box at its full size, but out of place and with its buttons off.
    last = box->GetWidth() < boxSize.x ? AddExpansion(last, *box) : AddSettling(last, *box);
    if (hideAfterMs > 0)
        last->Add(ModifierFunction::Create(scene, [this, hideAfterMs] { HideTextBox(hideAfterMs); }));
}

/// Returns the step with which the last slide begins.
ModifierPtr TrophyPanel::AddExpansion(const ModifierPtr& group, GameNode& box)
{
    const float foldX = FoldPosition * GetWindowSize().x;
    return DisableButtons(group)
        ->Add(ModifierFollow::CreateDrop(box, {foldX, boxLocation.y}, DropHeight, MoveMs, Easing::EaseIn))
        ->Add(Resize(box, CollapsedSize, boxSize))
        ->Also(ModifierLocationLine::CreateHorizontal(box.FindChild("icon"), 0, iconX, MoveMs))
        ->Also(ModifierDelay::Create(FadeInDelayMs))
        ->Add(ModifierAlpha::CreateFromTo(box.FindChild("infoParent"), 0, 1, FadeMs))
        ->Add(ModifierLocationLine::CreateHorizontal(box, foldX, boxLocation.x, MoveMs))
        ->Also(EnableButton(CollapseButton, true));
}

/// Changes nothing about a box that is at rest.
ModifierPtr TrophyPanel::AddSettling(const ModifierPtr& group, GameNode& box)
{
    if (box.GetX() != boxLocation.x)
    {
        group->Add(CreateModifierMoveToX(box, boxLocation.x, FadeMs))
            ->Also(ModifierAlpha::CreateTo(box.FindChild("infoParent"), 1, FadeMs));
    }
    return group->Add(EnableButton(CollapseButton, true));
}

ModifierPtr TrophyPanel::EnableButton(const char* name, bool enabled) const
{
    return ModifierFunction::CreateBound(scene.FindChild<Button>(name), &Button::SetEnabled, enabled);
}

ModifierPtr TrophyPanel::DisableButtons(const ModifierPtr& group) const
{
    return group->Add(EnableButton(ExpandButton, false))->Also(EnableButton(CollapseButton, false));
}
