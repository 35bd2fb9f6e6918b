#include "source/game/customers/CustomerGroup.h"

#include "engine/scene/Modifiers.h"
#include "engine/ui/modifiers/ModifierBlinkColor.h"
#include "source/cm/level/Level.h"
#include "source/cm/progress/Player.h"
#include "source/cm/world/NodeOnScreen.h"
#include "source/game/customers/Customer.h"
#include "source/game/furniture/Table.h"
#include "source/game/hints/HintHelpers.h"

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

constexpr int ClockBlinkMs = 100;
constexpr int ClockStayMs = 800;
constexpr int ClockFadeMs = 400;

constexpr float HeadHeightFraction = 5.0f / 6;
constexpr float ThinkIconDrop = 5;

/// The first days have enough else to teach.
constexpr int LastShiftWithoutDirtyTablesHint = 2;
constexpr PointF DirtyTablesHintOffset{0, 40};

/// Shows a hint of "hintDesc" once for a profile, and only while the speaker can be seen.
void ShowGroupHint(const char* hintId, Customer* speaker, GameNode* target,
                   const std::function<void(HintDialogDescription&)>& adjust = {})
{
    if (!ShouldShowHint(hintId) || !IsNodeOnScreen(speaker))
        return;

    const SmartPtr<Dialog> dialog = ShowHint(hintId, target);
    MarkHintSeen(hintId);
    if (const auto description = GetHintDescription(dialog.Get()); description && adjust)
    {
        adjust(*description);
        dialog->Layout();
    }
}

} // namespace

Object* CustomerGroup::GetOverheadObject() const
{
    if (Table* seat = GetTable())
        return seat;
    return GetMain();
}

Object* CustomerGroup::GetAnchorObject() const
{
    const bool hasLeftTable =
        IsInState({State::WalkingToCounterFromTable, State::WalkingToCounter, State::InQueueAtCounter, State::Paying,
                   State::PayingAnimation, State::Leaving});
    return hasLeftTable ? GetMain() : GetOverheadObject();
}

GameNode* CustomerGroup::GetClickTarget(GameNode* node) const
{
    const bool forced = moodForceShow && IsInState({State::None, State::Eating});
    return GetTable() && (forced || AreHeartsLingeringAtTable()) ? GetTable() : node;
}

PointF CustomerGroup::GetOverheadPosition(const PointF& point, const GameNode* /*node*/) const
{
    const Table* seat = GetTable();
    return seat ? seat->GetLocation() + seat->GetOverheadOffset() + PointF(0, orderingHeartsY) : point;
}

// Thinking

void CustomerGroup::ShowThinking()
{
    if (place != "counter")
        PlayTableAnimation("thinkAnimation", "sit_read_right", "readFrameTime");

    Object* target = GetOverheadObject();
    if (!target)
        return;
    SetThinkIconFrameTime(*target);
    if (!GetLuaField("hideThinkingBubble"))
        ShowThinkIcon(*target, GetTableScript().GetField("adaptToCustomerHeight").ToBool());
}

void CustomerGroup::SetThinkIconFrameTime(Object& target)
{
    const Level* level = GetCurrentLevel();
    target.SetOverheadFrameTime(level ? level->CalcValueI("thinkIconFrameTime") : 0);
}

void CustomerGroup::ShowThinkIcon(Object& target, bool adaptToCustomerHeight)
{
    if (const Customer* main = GetMain(); main && adaptToCustomerHeight)
        target.SetOverheadY(main->GetWorldY() - GetMainHeadHeight() - target.GetY() + ThinkIconDrop);
    target.CreateOverheadImage("think_icon", GetTable());
}

float CustomerGroup::GetMainHeadHeight() const
{
    return GetMain() ? GetMain()->GetHeight() * HeadHeightFraction : 0;
}

void CustomerGroup::DismissClockSprite()
{
    const SmartPtr<Sprite> clock = GetLuaField("clockSprite").ToObject<Sprite>();
    if (!clock)
        return;

    const ModifierPtr animation = GetLevelAnimationRoot()->AddGroup();
    animation->Add(CreateBlinkColorModifier(clock, Color::White, Color::Red, ClockBlinkMs, ClockBlinkMs));
    animation->Add(ModifierDelay::Create(ClockStayMs))
        ->Add(ModifierAlpha::CreateTo(clock, 0, ClockFadeMs))
        ->Add(ModifierObsolete::Create(clock));
    GetLuaField("clockSprite").SetNil();
}

// Hints

void CustomerGroup::ShowDirtyTablesHint()
{
    const Player* player = GetCurrentPlayer();
    if (!player || (player->GetUnlockedEpisode() <= 1 && player->GetUnlockedShift() <= LastShiftWithoutDirtyTablesHint))
        return;

    ShowGroupHint("DirtyTables", GetMain(), GetMain(), [](HintDialogDescription& hint) {
        using Pointer = HintDialogDescription::Pointer;
        if (hint.pointerType == Pointer::TopLeft || hint.pointerType == Pointer::TopRight)
        {
            hint.targetOffset = DirtyTablesHintOffset;
            hint.targetAnchor = Anchor::Left;
        }
    });
}

void CustomerGroup::OnMenuTimeout()
{
    const float lift = GetMain() ? GetMain()->GetOverheadOffset().y : 0;
    ShowGroupHint("STATION_CATALOG_TIP", GetMain(), GetTable(),
                  [lift](HintDialogDescription& hint) { hint.targetOffset.y += lift; });
}

void CustomerGroup::ShowBathHint()
{
    ShowGroupHint("STATION_BATH_TIP", GetMain(), GetMain());
}
