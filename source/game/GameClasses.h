#pragma once

namespace QV
{
class ObjectFactory;
} // namespace QV

/// Lets scripts create this game's classes by name. Those of the time-management layer are registered before them.
void RegisterGameClasses(QV::ObjectFactory& factory);
