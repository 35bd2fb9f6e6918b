#pragma once

namespace QV
{
class ObjectFactory;
}

/// Lets scripts create the game's characters, the customer groups and their tasks by name.
void RegisterCustomerClasses(QV::ObjectFactory& factory);
