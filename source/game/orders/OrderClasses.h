#pragma once

namespace QV
{
class ObjectFactory;
}

void RegisterOrderClasses(QV::ObjectFactory& factory);
