#include "source/cm/world/Station.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/NodeSound.h"

#include <algorithm>

namespace
{

constexpr const char* InsideAppearanceId = "station";
constexpr int InsideAppearanceWorth = 4;

} // namespace

Station::Station()
{
    SetLuaClass("Station");
    acceptingTasks = false;
}

Station::~Station() = default;

void Station::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Station, Object>(state, "Station")
        .Function("isStation", true)
        .Getter("isCharacterPosRelative", &Station::isCharacterPosRelative)
        .Property("characterPos", &Station::characterPos)
        .Property("exitPos", &Station::exitPos)
        .Property("insideAppearance", &Station::insideAppearance)
        .Method("canPlace", &Station::CanPlace)
        .Method("getOccupant", &Station::GetOccupant)
        .Method("place", &Station::Place)
        .Method("leave", &Station::Leave)
        .SkipSetupKeys({"characterPos", "exitPos"});
}

void Station::Setup(const QV::LuaVar& description)
{
    Object::Setup(description);
    characterPos = QV::ToPoint(description.GetField("characterPos"), characterPos);
    description.Read("characterPosRel", isCharacterPosRelative);
    description.Read("workStartSound", workStartSound);

    const QV::LuaVar exit = description.GetField("exitPos");
    exitPos = exit.IsTable() ? QV::ToPoint(exit, exitPos) : GetPosition();
}

bool Station::IsInside(float screenX, float screenY) const
{
    // By index, because an occupant's hit test may be a script.
    for (int index = 0; index < GetOccupantCount(); ++index)
    {
        const QV::SmartPtr<Character> occupant = occupants[index];
        if (occupant->IsInside(screenX, screenY))
            return true;
    }
    return Object::IsInside(screenX, screenY);
}

bool Station::OnWorkStart(WorkTask* task)
{
    const QV::SmartPtr<Station> self(this);
    const bool started = Object::OnWorkStart(task);
    if (!workStartSound.empty())
        PlaySampleAtNode(this, workStartSound);
    return started;
}

Character* Station::GetOccupant(int index) const
{
    return index >= 0 && index < GetOccupantCount() ? occupants[index].Get() : nullptr;
}

bool Station::Holds(const Character* character) const
{
    return std::ranges::any_of(occupants, [character](const auto& occupant) { return occupant == character; });
}

bool Station::CanPlace(const Character* character) const
{
    return !IsLocked() && !IsFullFor(character);
}

bool Station::IsFullFor(const Character* character) const
{
    return GetOccupantCount() >= capacity && !Holds(character);
}

void Station::Place(Character* character)
{
    if (!character || Holds(character))
        return;

    occupants.emplace_back(character);
    if (!insideAppearance.empty())
        character->SetAppearance(InsideAppearanceId, insideAppearance, InsideAppearanceWorth);
    character->SetStation(this);
    OnPlace(character);
}

bool Station::Leave(Character* character)
{
    if (!Holds(character))
        return false;

    const QV::SmartPtr<Character> leaving(character);
    if (exitPos.x > 0 && exitPos.y > 0)
        character->SetLocation(exitPos.x, exitPos.y);
    if (Level* level = GetCurrentLevel(); level && level->GetGameLayer() && isCharacterPosRelative)
    {
        level->GetGameLayer()->AddChild(character);
        // The move above was still counted from the station.
        character->UpdateShadowPosition();
        character->CalcSpriteObstructs();
    }
    RemoveOccupant(character);
    OnLeave(character);
    character->ClearStation();
    return true;
}

void Station::RemoveOccupant(Character* character)
{
    const QV::SmartPtr<Character> removed(character);
    if (removed && !insideAppearance.empty())
        removed->RemoveAppearance(InsideAppearanceId);
    std::erase(occupants, removed);
}
