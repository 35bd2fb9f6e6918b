#pragma once

namespace QV
{
class ObjectFactory;
}

/// Lets scripts create the game's small widgets by class name.
void RegisterWidgetClasses(QV::ObjectFactory& factory);
