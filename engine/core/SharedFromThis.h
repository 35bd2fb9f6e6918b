#pragma once

#include <memory>

namespace QV
{

/// Holds an object's weak reference to itself. It is a virtual base, so an object has one however many of its bases
/// want to hand out shared pointers.
class MultiInheritSharedFromThis : public std::enable_shared_from_this<MultiInheritSharedFromThis>
{
public:
    virtual ~MultiInheritSharedFromThis() = default;

    /// A shared handle to this object as a T. Empty when it is no T, and while no std::shared_ptr owns it (which
    /// includes its constructor and destructor).
    template <class T = MultiInheritSharedFromThis>
    std::shared_ptr<T> SharedFromThis()
    {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }
};

/// The base to derive from: `SharedFromThis()` gives a handle of type Base, `SharedFromThis<Derived>()` a derived one.
template <class Base>
class InheritableSharedFromThis : public virtual MultiInheritSharedFromThis
{
public:
    template <class T = Base>
    std::shared_ptr<T> SharedFromThis()
    {
        return MultiInheritSharedFromThis::SharedFromThis<T>();
    }
};

/// A shared handle to an object known by its address. Empty for null and for an object that has no shared owner.
template <class T>
std::shared_ptr<T> SharedFrom(T* object)
{
    const auto owner = object ? object->weak_from_this().lock() : nullptr;
    return owner ? std::shared_ptr<T>(owner, object) : nullptr;
}

} // namespace QV
