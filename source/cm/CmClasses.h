#pragma once

namespace QV
{
class ObjectFactory;
} // namespace QV

/// Lets scripts create the classes of the time-management layer by name: its world, tasks, effects and level.
void RegisterCmClasses(QV::ObjectFactory& factory);
