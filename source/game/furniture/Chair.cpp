#include "source/game/furniture/Chair.h"

#include "engine/script/LuaClass.h"
#include "source/game/customers/MorCharacter.h"
#include "source/game/furniture/Table.h"

Chair::Chair()
{
    SetLuaClass("Chair");
}

void Chair::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Chair, Station>(state, "Chair")
        .Method("standUp", &Chair::StandUp)
        .Method("getTable", &Chair::GetTable)
        .Setter("sitAnimation", &Chair::sitAnimation)
        .Setter("direction", [](Chair& self, const QV::LuaVar& value) {
            self.direction = Character::ParseDirection(value).value_or(self.direction);
        });
}

void Chair::Setup(const QV::LuaVar& description)
{
    Station::Setup(description);
    description.Read("platePosition", platePosition);
    description.Read("sitAnimation", sitAnimation);
    animatedChair = description.GetField("animatedChair").ToBool();
}

void Chair::SetTable(Table* newTable)
{
    table = newTable;
}

void Chair::SetDirection(int newDirection)
{
    if (newDirection >= Character::Up && newDirection <= Character::Right)
        direction = static_cast<Character::Direction>(newDirection);
}

Target Chair::GetWorkTarget() const
{
    const auto* seated = dynamic_cast<const MorCharacter*>(GetOccupant(0));
    return Target(seated ? seated->GetWorkPos() : GetWorkPos());
}

bool Chair::SplitsTopPart() const
{
    return !GetLuaTable().GetField("doTopPartSplit").Equals(false);
}

void Chair::OnPlace(Character* character)
{
    const QV::SmartPtr<MorCharacter> seated = dynamic_cast<MorCharacter*>(character);
    if (!seated)
        return;

    seated->SitAtChair(this, !GetLuaTable().GetField("playSoundOnPlace").Equals(false));
    SetOccupantRounded(*seated, false);
}

void Chair::StandUp()
{
    const QV::SmartPtr<Chair> self(this);
    const QV::SmartPtr<Character> occupant = GetOccupant(0);
    if (!occupant)
        return;

    if (auto* seated = dynamic_cast<MorCharacter*>(occupant.Get()))
    {
        SetOccupantRounded(*seated, true);
        seated->LeaveChair();
    }
    occupant->ClearStation();
    occupant->SetLocation(GetWorkPos().x, GetWorkPos().y);
    RemoveOccupant(occupant.Get());
}

void Chair::SetOccupantRounded(MorCharacter& character, bool rounded) const
{
    if (!animatedChair)
        return;

    character.SetRoundPos(rounded);
    if (MorCharacter* topPart = character.GetTopPart())
        topPart->SetRoundPos(rounded);
}
