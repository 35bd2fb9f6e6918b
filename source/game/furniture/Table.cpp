#include "source/game/furniture/Table.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/text/Format.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Chair.h"

#include <algorithm>
#include <tuple>

namespace
{
constexpr int MaxDecorationCount = 10;
constexpr int FullPlateFrame = 0;
constexpr int DirtyPlateFrame = 1;
constexpr QV::PointF Unset{0, 0};

/// Empty when the level's script wants no plate for this occupant.
QV::utf8string GetPlateName(const Level& level, const QV::SmartPtr<Character>& occupant)
{
    QV::utf8string plateName = "plate";
    const auto* customer = dynamic_cast<const Customer*>(occupant.Get());
    if (const CustomerGroup* group = customer ? customer->GetGroup() : nullptr)
        level.CallHook("getDirtyStateImage", occupant, group->GetCustomerProductSettings(customer)).TryGet(plateName);
    return plateName;
}
} // namespace

Table::Table()
{
    SetLuaClass("Table");
    SetClickable(true);
    introductionTextId = "NEW_TABLE";
    GetLuaField("shopBoughtTextId") = "NEW_STYLE";
}

Table::~Table() = default;

void Table::OnLevelInitialized()
{
    const Level* level = GetCurrentLevel();
    if (IsObsolete() || !level)
        return;

    CollectChairs(*level);
    AdoptDecorations(*level);
}

void Table::CollectChairs(const Level& level)
{
    for (int index = 0; auto* chair = dynamic_cast<Chair*>(level.GetStation(GetChairName(index))); ++index)
    {
        chair->SetTable(this);
        chairs.emplace_back(chair);
    }
    std::ranges::sort(chairs, {},
                      [](const auto& chair) { return std::tuple(chair->GetWorldFloor(), chair->GetName()); });
}

void Table::AdoptDecorations(const Level& level)
{
    for (int number = 1; number <= MaxDecorationCount; ++number)
    {
        const QV::utf8string nodeName = GetLuaTable().Get("decoration" + QV::IntToString(number), "");
        if (QV::GameNode* decoration = nodeName.empty() ? nullptr : level.FindChild(nodeName))
            BecomeChildOf(this, decoration, true);
    }
}

bool Table::IsInside(float screenX, float screenY) const
{
    // By index, because an occupant's hit test may be a script's.
    for (std::size_t i = 0; i < chairs.size(); ++i)
    {
        if (chairs[i]->GetOccupantCount() == 1 && chairs[i]->GetOccupant(0)->IsInside(screenX, screenY))
            return true;
    }
    return Object::IsInside(screenX, screenY);
}

void Table::SetHighlightState(HighlightState state)
{
    if (highlightCustomers && IsGroupIn(CustomerGroupState::Ordering))
    {
        for (const QV::SmartPtr<Customer>& customer : GetGroup()->GetCustomers())
            customer->SetHighlightState(state);
    }
    Object::SetHighlightState(state);
}

// The group and its seats

void Table::SetGroup(CustomerGroup* newGroup)
{
    group = newGroup;
}

bool Table::IsGroupIn(const char* groupState) const
{
    return IsOccupied() && GetGroup()->GetState() == groupState;
}

QV::utf8string Table::GetChairName(int index) const
{
    return GetName() + "_chair" + QV::Int64ToString(std::int64_t{index} + 1);
}

Chair* Table::GetChairByIndex(int index) const
{
    const QV::utf8string chairName = GetChairName(index);
    const auto found = std::ranges::find_if(chairs, [&](const auto& chair) { return chair->GetName() == chairName; });
    return found == chairs.end() ? nullptr : found->Get();
}

Chair* Table::GetChairOfOccupant(const Object* occupant) const
{
    const auto found =
        std::ranges::find_if(chairs, [=](const auto& chair) { return chair->GetOccupant(0) == occupant; });
    return occupant && found != chairs.end() ? found->Get() : nullptr;
}

void Table::StandUpCustomers()
{
    for (const QV::SmartPtr<Chair>& chair : std::vector(chairs))
        chair->StandUp();
}

void Table::EnsurePlatesNode()
{
    if (platesNode)
        return;

    platesNode = QV::MakeSmart<QV::GameNode>("PlatesNode");
    AddChild(platesNode.Get());
}

void Table::AdoptSeatedTopParts()
{
    for (const QV::SmartPtr<Chair>& chair : chairs)
    {
        for (int i = 0; i < chair->GetOccupantCount(); ++i)
        {
            const auto* character = dynamic_cast<const MorCharacter*>(chair->GetOccupant(i));
            if (character && character->GetTopPart())
                AppendChild(this, character->GetTopPart());
        }
    }
}

void Table::UpdateCustomerHighlights()
{
    if (!highlightCustomers || !IsOccupied())
        return;

    const bool ordering = IsGroupIn(CustomerGroupState::Ordering);
    for (const QV::SmartPtr<Customer>& customer : GetGroup()->GetCustomers())
    {
        customer->SetClickable(ordering);
        customer->doHighlight = ordering;
        customer->GetLuaField("additionalHighlight") = ordering ? this : nullptr;
        if (ordering)
            ShareWorkPlaceWith(*customer);
    }
}

void Table::ShareWorkPlaceWith(Object& customer)
{
    if (workCharacterName.empty())
        workCharacterName = GetLuaTable().GetField("workCharacter").ToString();
    if (!workCharacterName.empty())
        customer.GetLuaField("workCharacter") = workCharacterName;
    customer.SetWorkPos(GetWorkPos());
}

// Plates

void Table::SetPlateState(PlateState state)
{
    const auto self = QV::KeepAlive(this);
    if (state == PlateState::Dirty && autoClean)
        state = PlateState::Empty;

    if (noPlates || state == PlateState::Empty || state == PlateState::Occupied)
        RemovePlates();
    else
        ShowPlates(state);

    if (state == PlateState::Dirty)
        ShowDirty();
    else
        ShowNotDirty();
    CommitPlateState(state);
}

void Table::ShowDirty()
{
    if (cleanPosition != Unset)
    {
        if (savedWorkPos == Unset)
            savedWorkPos = GetWorkPos();
        SetWorkPos(cleanPosition);
    }

    FireTrigger("tableDirty");
    CreateOverheadImage(DirtyImage, this);
    // With a floor of its own the overhead stands in the game layer, where the point has no meaning.
    if (GetLuaTable().GetField("overheadFloor").ToNumber() == 0)
        MoveOverheadToDirtyPosition();
}

void Table::ShowNotDirty()
{
    if (savedWorkPos != Unset)
        SetWorkPos(savedWorkPos);
    RemoveOverhead();
}

void Table::FireTrigger(const char* trigger)
{
    if (const Level* level = GetCurrentLevel())
        level->CallHook("fireTrigger", trigger, this);
}

void Table::MoveOverheadToDirtyPosition()
{
    const QV::LuaVar position = GetLuaTable().GetField("dirtyPosition");
    if (!position || !GetOverhead())
        return;

    const QV::PointF point = QV::ToPoint(position);
    GetOverhead()->SetLocation(point.x, point.y);
}

void Table::CommitPlateState(PlateState state)
{
    plateState = state;
    CallHook("onTableStateChanged");
}

void Table::ShowPlates(PlateState state)
{
    const auto self = QV::KeepAlive(this);
    if (plates.empty())
    {
        for (const QV::SmartPtr<Chair>& chair : std::vector(chairs))
            LayPlate(*chair);
    }

    for (const QV::SmartPtr<QV::Sprite>& plate : plates)
    {
        const bool showsDirt = state == PlateState::Dirty && plate->GetFrameCount() > DirtyPlateFrame;
        plate->SetFrame(showsDirt ? DirtyPlateFrame : FullPlateFrame);
    }
}

void Table::LayPlate(const Chair& chair)
{
    const QV::SmartPtr<Level> level = GetCurrentLevel();
    if (!level || chair.GetOccupantCount() == 0)
        return;
    const QV::utf8string plateName = GetPlateName(*level, chair.GetOccupant(0));
    if (plateName.empty())
        return;

    const QV::PointF position = chair.GetLocation() + chair.platePosition - GetLocation();
    const auto plate = QV::MakeSmart<QV::Sprite>(position.x, position.y);
    plate->SetImageById(plateName + "_right:" + level->GetDefaultSection());
    plate->SetAnchorType(QV::Anchor::Center);
    if (chair.GetDirection() == Character::Left)
        plate->SetScaleX(-1);

    plates.push_back(plate);
    AddChild(plate.Get());
    if (platesNode)
        BecomeChildOf(platesNode.Get(), plate.Get());
}

void Table::RemovePlates()
{
    for (const QV::SmartPtr<QV::Sprite>& plate : plates)
        plate->SetObsolete(true);
    plates.clear();
}

std::vector<QV::SmartPtr<Table>> CollectTables(const QV::GameNode* node, bool recursive)
{
    return CollectDescendants<Table>(node, recursive);
}

std::vector<QV::SmartPtr<Table>> CollectLevelTables(bool recursive)
{
    const Level* level = GetCurrentLevel();
    return CollectTables(level ? level->GetGameLayer() : nullptr, recursive);
}
