#pragma once

namespace QV
{
class ObjectFactory;
}

/// The tasks, the task system, stories, timers, triggers and the threshold sprite.
void RegisterTaskClasses(QV::ObjectFactory& factory);
