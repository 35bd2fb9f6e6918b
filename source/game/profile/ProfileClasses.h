#pragma once

namespace QV
{
class ObjectFactory;
}

void RegisterProfileClasses(QV::ObjectFactory& factory);
