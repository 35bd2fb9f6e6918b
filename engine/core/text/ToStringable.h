#pragma once

#include "engine/core/text/utf8string.h"

#include <typeinfo>

namespace QV
{

/// The name of a class as the source spells it, without a leading "QV::".
utf8string GetClassName(const std::type_info& type);

/// The name of the object's dynamic class.
template <class T>
utf8string GetClassName(const T* object)
{
    return GetClassName(typeid(*object));
}

/// "0x" and eight digits that tell objects apart in the log.
utf8string GetObjectTag(const void* object);

/// An object that can describe itself for logs and scripts; by default as "Sprite 0x1234ABCD".
class ToStringable
{
public:
    virtual ~ToStringable() = default;
    virtual utf8string ToString() const;
};

} // namespace QV
