#pragma once

namespace QV
{
class ObjectFactory;
}

/// Lets scripts create the special level objects by name.
void RegisterObjectClasses(QV::ObjectFactory& factory);
