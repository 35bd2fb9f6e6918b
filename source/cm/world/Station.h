#pragma once

#include "source/cm/world/Object.h"

#include <vector>

class Queue;

/// An object at which characters are placed: a seat, a counter, a bed. It keeps its occupants alive and takes the
/// clicks on them, but does not move them to itself: that is up to their tasks and the scripts.
class Station : public Object
{
public:
    Station();
    ~Station() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    bool IsInside(float screenX, float screenY) const override;
    bool OnWorkStart(WorkTask* task) override;

    /// In placing order, from 0; null for an index without one.
    virtual Character* GetOccupant(int index) const;
    int GetOccupantCount() const { return static_cast<int>(occupants.size()); }
    /// Only answers the question: Place does not ask it.
    virtual bool CanPlace(const Character* character) const;
    bool IsFullFor(const Character* character) const;
    /// Ignores null and a character that is here already.
    void Place(Character* character);
    /// Moves the character to the exit position and back into the game layer. False when it is not here.
    virtual bool Leave(Character* character);
    /// Only the list and the appearance. The station's reference may be the character's last.
    void RemoveOccupant(Character* character);

    /// Null for a plain station.
    virtual Queue* GetQueue() const { return nullptr; }

    /// Where a placed character is meant to stand.
    QV::PointF characterPos;
    /// Where a leaving character is put; unless both coordinates are above 0 it stays where it is.
    QV::PointF exitPos;
    /// The scripts hang a placed character under the station, so a leaving one goes back to the game layer.
    bool isCharacterPosRelative = true;
    /// The value of its occupants' appearance "station".
    QV::utf8string insideAppearance;

protected:
    virtual void OnPlace(Character* /*character*/) {}
    virtual void OnLeave(Character* /*character*/) {}

    /// The number of occupants at which it counts as full.
    int capacity = 1;

private:
    bool Holds(const Character* character) const;

    std::vector<QV::SmartPtr<Character>> occupants;
    QV::utf8string workStartSound;
};
