#pragma once

#include "source/cm/tasks/Task.h"

/// Flies an object to a point in an arc, drawn on a high floor while it is in the air. The flight's duration follows
/// from the distance at its start. Any target but a point stands for (0, 0).
class FlyToTask : public Task
{
public:
    static constexpr int TopFloor = 9999;
    static constexpr float DefaultSpeed = 56;

    /// The speed is in hundredths of a unit a millisecond. At 0 or less the flight never ends.
    explicit FlyToTask(const Target& target = {}, float endFloor = TopFloor, float flySpeed = DefaultSpeed);

    static void RegisterLuaClass(QV::LuaState* state);

    /// How an object on rails is flipped. With any mode but "None" it faces the way that it flies. On landing it faces
    /// its next waypoint with "Prediction", stays with "Auto" or an empty mode, and else is flipped only with "Right".
    void SetPrediction(const QV::utf8string& mode) { prediction = mode; }

    bool Start() override;
    bool Step(int ms) override;
    void OnFinish() override;

    /// The height of the arc.
    float flyCurve = 180;
    int flyFloor = TopFloor;

private:
    int GetFlightTime() const;
    QV::PointF GetPositionAt(float fraction) const;
    float GetFloorAt(float fraction) const;
    void FaceAfterLanding(Object& object) const;

    Target target;
    float endFloor;
    float flySpeed;
    QV::utf8string prediction = "Prediction";
    /// Only kept for the scripts.
    bool playDefaultOnFinish = true;

    QV::PointF start;
    float startFloor = TopFloor;
};
