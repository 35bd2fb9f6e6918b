#pragma once

namespace QV
{
class ObjectFactory;
}

/// Tables, beds, chairs, their queues and the counter.
void RegisterFurnitureClasses(QV::ObjectFactory& factory);
