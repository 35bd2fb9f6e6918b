#pragma once

#include "source/game/customers/MorCharacter.h"

#include <optional>
#include <vector>

/// A helper, such as the cleaner or the entertainer, who waits at a spot until the player has work for it. After a
/// while without work its script's "backToWaitPosition" is called, once, to walk it back there.
class StationaryCharacter : public MorCharacter
{
public:
    static constexpr int DefaultIdleMs = 4000;

    StationaryCharacter();
    StationaryCharacter(const StationaryCharacter& other);

    static void RegisterLuaClass(QV::LuaState* state);
    /// Reads "placeClasses", the list of the places that it serves.
    void Setup(const QV::LuaVar& description) override;
    QV::SmartPtr<MorCharacter> Clone() const override;
    void Tick(int ms) override;

    /// A new walk replaces the earlier ones while it is on duty.
    bool CheckNewTask(Task* task) override;

    /// Where it was created, unless it has been given a spot.
    virtual QV::PointF GetWaitPosition() const { return waitPosition.value_or(startPosition); }
    void SetWaitPosition(const QV::PointF& point) { waitPosition = point; }
    virtual void ReturnToWaitPosition();
    /// Starts the idle period anew.
    void ResetStationaryTimer();
    /// Points the hint about entertainers at it, once for a profile.
    void DoEntertainerTutorialTip();

    /// Without a list of places it serves every place that has not been disallowed.
    bool ServesPlace(const QV::utf8string& place) const;
    void DisallowWorkAtPlaceClasses(const std::vector<QV::utf8string>& places);

    /// It is in service. Cleared when it is sent home at the end of the day.
    bool stationaryActive = true;
    /// By which hints find it: "entertainer", "cleaner" or "restocker".
    QV::utf8string helperType;

protected:
    /// In service, and no story runs.
    bool IsOnDuty() const;

private:
    void UpdateStationaryTimer(int ms);

    std::optional<QV::PointF> waitPosition;
    QV::PointF startPosition;
    Timer stationaryTimer{DefaultIdleMs};
    std::vector<QV::utf8string> servedPlaces;
    std::vector<QV::utf8string> disallowedPlaces;
};
