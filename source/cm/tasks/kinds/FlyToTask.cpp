#include "source/cm/tasks/kinds/FlyToTask.h"

#include "engine/core/Numeric.h"
#include "engine/script/LuaClass.h"
#include "source/cm/world/Object.h"

namespace
{

constexpr float SpeedUnit = 0.01f;
// Fractions of the flight.
constexpr float TakeOffEnd = 0.3f;
constexpr float LandingStart = 0.7f;

/// 0 at both ends and 1 in the middle.
float Arch(float t)
{
    return 4 * t * (1 - t);
}

} // namespace

FlyToTask::FlyToTask(const Target& target, float endFloor, float flySpeed)
    : target(target), endFloor(endFloor), flySpeed(flySpeed)
{
    SetLuaClass("FlyToTask");
}

void FlyToTask::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<FlyToTask, Task>(state, "FlyToTask")
        .Property("playDefaultOnFinish", &FlyToTask::playDefaultOnFinish)
        .Property("flySpeed", &FlyToTask::flySpeed)
        .Property("flyFloor", &FlyToTask::flyFloor)
        .Property(
            "flyCurve", [](FlyToTask& self) { return QV::Truncate(self.flyCurve); }, &FlyToTask::flyCurve)
        .Setter("target", &FlyToTask::target);
}

bool FlyToTask::Start()
{
    const auto object = GetActorAs<Object>();
    if (!object)
        return false;

    start = object->GetLocation();
    startFloor = std::trunc(object->GetFloor());
    timer.duration = GetFlightTime();
    if (object->IsOnRails() && prediction != "None")
        object->SetFlipHorizontal(target.GetPoint().x > start.x);
    Step(0);
    return true;
}

int FlyToTask::GetFlightTime() const
{
    if (!(flySpeed > 0))
        return Timer::Infinite;
    const float ms = QV::Distance(start, target.GetPoint()) / (flySpeed * SpeedUnit);
    return static_cast<double>(ms) <= std::numeric_limits<int>::max() ? QV::Truncate(ms) : Timer::Infinite;
}

bool FlyToTask::Step(int ms)
{
    const bool done = Task::Step(ms);
    if (const auto object = GetActorAs<Object>())
    {
        const float fraction = timer.GetClampedFraction();
        const QV::PointF position = GetPositionAt(fraction);
        object->SetLocation(position.x, position.y);
        object->SetFloor(GetFloorAt(fraction));
    }
    return done;
}

QV::PointF FlyToTask::GetPositionAt(float fraction) const
{
    const float travel = fraction * fraction * (3 - 2 * fraction);
    const float dip = fraction < TakeOffEnd ? Arch(fraction / TakeOffEnd) : 0;
    return start * (1 - travel) + target.GetPoint() * travel + QV::PointF(0, dip - flyCurve * Arch(fraction));
}

float FlyToTask::GetFloorAt(float fraction) const
{
    const auto inTheAir = static_cast<float>(flyFloor);
    if (fraction < TakeOffEnd)
        return std::trunc(startFloor + (inTheAir - startFloor) * fraction);
    if (fraction > LandingStart)
        return std::trunc(inTheAir + (endFloor - inTheAir) * fraction);
    return inTheAir;
}

void FlyToTask::OnFinish()
{
    if (const auto object = GetActorAs<Object>())
    {
        object->SetFloor(endFloor);
        if (object->IsOnRails())
            FaceAfterLanding(*object);
    }
    if (finishCallback)
        finishCallback();
}

void FlyToTask::FaceAfterLanding(Object& object) const
{
    if (prediction.empty() || prediction == "None" || prediction == "Auto")
        return;
    if (prediction != "Prediction")
        object.SetFlipHorizontal(prediction == "Right");
    else if (const auto waypoint = object.GetPredictedWaypoint())
        object.SetFlipHorizontal(waypoint->x > object.GetX());
}
