#pragma once

#include "engine/core/SmartPtr.h"

namespace QV
{

/// A link to a RefCount object that does not keep it alive. It may be set in the object's constructor, and a member
/// `WeakPtr<T>` needs only a forward declaration of T.
template <class T>
class WeakPtr
{
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* object) : WeakPtr(object, object ? object->GetWeakFlag() : nullptr) {}
    WeakPtr(const WeakPtr& other) : WeakPtr(other.object, other.flag) {}
    WeakPtr(WeakPtr&& other) noexcept { Swap(other); }

    template <class U>
    requires std::convertible_to<U*, T*> WeakPtr(const SmartPtr<U>& strong)
        : WeakPtr(strong.object, strong ? strong.counter->GetWeakFlag() : nullptr)
    {
    }

    ~WeakPtr()
    {
        if (flag)
            flag->RemoveHolder();
    }

    WeakPtr& operator=(WeakPtr other) noexcept
    {
        Swap(other);
        return *this;
    }

    void Reset() { *this = nullptr; }
    void Reset(T* other) { *this = other; }

    /// True when never set, and when the object is dead, dying or not yet held by anyone.
    bool IsExpired() const { return !flag || !flag->GetObject() || flag->GetObject()->IsUnreferenced(); }

    /// A strong handle; empty when expired.
    SmartPtr<T> Lock() const { return IsExpired() ? SmartPtr<T>() : SmartPtr<T>(object, flag->GetObject()); }

    /// The object, null when expired. Use Lock() around anything that can run a script.
    T* Get() const { return IsExpired() ? nullptr : object; }

    /// Compares the remembered address, so it also works during the object's destruction and after it.
    bool operator==(const T* other) const { return object == other; }
    bool operator==(const SmartPtr<T>& other) const { return object == other.Get(); }
    bool operator==(const WeakPtr& other) const { return flag == other.flag; }

private:
    WeakPtr(T* object, WeakFlag* flag) : object(object), flag(flag)
    {
        if (flag)
            flag->AddHolder();
    }

    void Swap(WeakPtr& other) noexcept
    {
        std::swap(object, other.object);
        std::swap(flag, other.flag);
    }

    T* object = nullptr;
    WeakFlag* flag = nullptr;
};

} // namespace QV
