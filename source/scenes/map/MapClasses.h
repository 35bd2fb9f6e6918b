#pragma once

namespace QV
{
class ObjectFactory;
}

/// Lets scripts create the map and what stands on it by class name.
void RegisterMapClasses(QV::ObjectFactory& factory);
