#pragma once

#include "engine/core/RefCount.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace QV
{

/// A strong holder of a RefCount object. Any raw pointer to such an object converts to one.
/// It remembers the counter beside the object, so a member `SmartPtr<T>` needs only a forward declaration of T.
template <class T>
class SmartPtr
{
public:
    SmartPtr() = default;
    SmartPtr(std::nullptr_t) {}
    SmartPtr(T* object) : SmartPtr(object, object) {}
    SmartPtr(const SmartPtr& other) : SmartPtr(other.object, other.counter) {}
    SmartPtr(SmartPtr&& other) noexcept { Swap(other); }

    template <class U>
    requires std::convertible_to<U*, T*> SmartPtr(const SmartPtr<U>& other) : SmartPtr(other.object, other.counter) {}

    ~SmartPtr()
    {
        if (counter)
            counter->Release();
    }

    /// The old object is released last, so its destructor already sees this holder's new value.
    SmartPtr& operator=(SmartPtr other) noexcept
    {
        Swap(other);
        return *this;
    }

    void Reset() { *this = nullptr; }
    void Reset(T* other) { *this = other; }

    T* Get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

    bool operator==(const T* other) const { return object == other; }

    template <class U>
    bool operator==(const SmartPtr<U>& other) const
    {
        return counter == other.counter;
    }

private:
    template <class U>
    friend class SmartPtr;
    template <class U>
    friend class WeakPtr;

    SmartPtr(T* object, const RefCount* counter) : object(object), counter(counter)
    {
        if (counter)
            counter->Retain();
    }

    void Swap(SmartPtr& other) noexcept
    {
        std::swap(object, other.object);
        std::swap(counter, other.counter);
    }

    T* object = nullptr;
    const RefCount* counter = nullptr;
};

template <class T, class... Args>
SmartPtr<T> MakeSmart(Args&&... args)
{
    return SmartPtr<T>(new T(std::forward<Args>(args)...));
}

/// Empty when the object is no T.
template <class T, class U>
SmartPtr<T> DynamicCast(const SmartPtr<U>& pointer)
{
    return SmartPtr<T>(dynamic_cast<T*>(pointer.Get()));
}

} // namespace QV
