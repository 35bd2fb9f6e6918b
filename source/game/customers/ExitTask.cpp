#include "source/game/customers/ExitTask.h"

#include "engine/core/Rand.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Area.h"

#include <limits>

namespace
{

constexpr float Unset = std::numeric_limits<float>::max();
constexpr QV::PointF UnsetPoint(Unset, Unset);
constexpr int DrawsPerExit = 10000;

} // namespace

ExitTask::ExitTask()
{
    SetLuaClass("ExitTask");
}

void ExitTask::Setup(const QV::LuaVar& description)
{
    WorkTask::Setup(description);
    const QV::LuaVar exit = description.GetField("exit");
    if (!exit.IsTable())
        description.Read("exitIdx", exitIdx);
    else if (const QV::PointF point = QV::ToPoint(exit, UnsetPoint); point != UnsetPoint)
        exitPoint = point;
}

Target ExitTask::GetWorkTarget() const
{
    if (exitPoint)
        return Target(*exitPoint);

    const Level* level = GetCurrentLevel();
    const Area* area = level ? level->GetFirstArea() : nullptr;
    if (!area || area->GetExits().empty())
        return {};

    const int exitCount = static_cast<int>(area->GetExits().size());
    if (exitIdx < 0 || exitIdx >= exitCount)
        exitIdx = QV::GetRandom().NextInt(exitCount * DrawsPerExit) / DrawsPerExit;
    return Target(area->GetExits()[exitIdx]);
}

bool ExitTask::Start()
{
    WorkTask::Start();
    if (const auto leaver = GetActorAs())
        leaver->SetObsolete(true);
    return false;
}
