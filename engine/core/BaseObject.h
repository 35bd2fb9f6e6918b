#pragma once

#include "engine/core/Interface.h"
#include "engine/core/SharedFromThis.h"

namespace QV
{

/// The root of the object model. An object owned by a std::shared_ptr gets a handle to itself with `SharedFrom(this)`.
class BaseObject : public Interface, public InheritableSharedFromThis<BaseObject>
{
};

} // namespace QV
