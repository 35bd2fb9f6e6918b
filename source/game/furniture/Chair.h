#pragma once

#include "source/cm/world/Character.h"
#include "source/cm/world/Station.h"

class MorCharacter;
class Table;

/// One seat of a table. A game character that is placed on it sits down.
class Chair : public Station
{
public:
    Chair();

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    /// Null before the table has collected its chairs, and once it is gone.
    Table* GetTable() const { return table.Get(); }
    void SetTable(Table* newTable);

    /// The way that the seated character faces. The setter ignores what is no Direction.
    Character::Direction GetDirection() const { return direction; }
    void SetDirection(int newDirection) override;

    /// The work position of the seated game character, else its own.
    Target GetWorkTarget() const override;
    /// Leaves the occupant, if there is one, standing at the chair's work position.
    void StandUp();
    /// Whether a seated character's upper body is drawn apart, over the table. The script may say no.
    bool SplitsTopPart() const;

    QV::utf8string sitAnimation = "sit_idle_right";
    /// From the chair's position.
    QV::PointF platePosition;
    /// The chair moves, so its occupant is not rounded to whole pixels.
    bool animatedChair = false;

protected:
    void OnPlace(Character* character) override;

private:
    void SetOccupantRounded(MorCharacter& character, bool rounded) const;

    QV::WeakPtr<Table> table;
    Character::Direction direction = Character::Right;
};
