#pragma once

namespace QV
{
class ObjectFactory;
}

/// Lets scripts create the things that stand in a level by name.
void RegisterWorldClasses(QV::ObjectFactory& factory);
