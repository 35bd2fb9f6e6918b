#pragma once

namespace QV
{

class RefCount;

/// Shared by a counted object and its weak holders; it outlives the object to tell them that it is gone.
class WeakFlag
{
public:
    void AddHolder() { ++holders; }
    void RemoveHolder();

    /// Null once the object is dead.
    const RefCount* GetObject() const { return object; }

private:
    friend class RefCount;

    explicit WeakFlag(const RefCount* object) : object(object) {}

    const RefCount* object;
    int holders = 1;
};

/// The intrusive count behind SmartPtr and WeakPtr. It is not atomic: counted objects belong to the main thread.
/// The count starts at 0, so a SmartPtr to `this` that ends inside a constructor deletes the object.
class RefCount
{
public:
    RefCount() = default;
    RefCount(const RefCount&) = delete;
    RefCount& operator=(const RefCount&) = delete;
    virtual ~RefCount();

    void Retain() const { ++refCount; }

    /// Deletes the object when this was the last reference.
    void Release() const
    {
        if (--refCount == 0)
            DeleteSelf();
    }

    /// True before the first holder arrives and during destruction.
    bool IsUnreferenced() const { return refCount <= 0; }
    int GetRefCount() const { return refCount > 0 ? refCount : 0; }

    /// Made on first use.
    WeakFlag* GetWeakFlag() const;

private:
    void DeleteSelf() const;

    mutable int refCount = 0;
    mutable WeakFlag* weakFlag = nullptr;
};

} // namespace QV
