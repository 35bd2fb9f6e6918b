#pragma once

#include "source/cm/tasks/kinds/WorkTask.h"

#include <optional>

/// The actor walks to an exit and is removed there; in a level without exits it is removed where it stands. The task
/// ends by failing its start, so scripts see it cancelled.
class ExitTask : public WorkTask
{
public:
    ExitTask();

    /// Reads "exit" (a point) or else "exitIdx", which counts the first area's exits from 0.
    void Setup(const QV::LuaVar& description) override;

    Target GetWorkTarget() const override;
    bool Start() override;

private:
    std::optional<QV::PointF> exitPoint;
    /// One that names no exit is replaced by a random one, once.
    mutable int exitIdx = -1;
};
