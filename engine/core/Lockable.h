#pragma once

#include <memory>

namespace QV
{

/// A nesting lock counter (of pixels, an actor, the input). It has nothing to do with threads.
class Lockable
{
public:
    enum Flags
    {
        Read = 1,
        Write = 2,
        Discard = 4, ///< With Write: the old contents are not needed.
    };

    virtual ~Lockable() = default;

    /// Refuses flags of 0, and a write lock inside a lock that is not one.
    virtual bool Lock(int flags);
    virtual bool Unlock();

    bool IsLocked() const { return lockCount > 0; }
    int GetLockCount() const { return lockCount; }
    int GetLockFlags() const { return lockFlags; }

protected:
    /// Called for the outermost lock and unlock only; OnLock may refuse.
    virtual bool OnLock(int /*flags*/) { return true; }
    virtual bool OnUnlock() { return true; }

private:
    int lockCount = 0;
    int lockFlags = 0;
};

/// Holds one lock on a shared Lockable until it is released, replaced or destroyed.
class LockHandle
{
public:
    LockHandle() = default;
    explicit LockHandle(std::shared_ptr<Lockable> lockable, int flags = Lockable::Read);
    LockHandle(LockHandle&&) noexcept = default;
    LockHandle& operator=(LockHandle&& other) noexcept;
    ~LockHandle() { Release(); }

    bool IsLocked() const { return locked != nullptr; }
    void Release();

private:
    std::shared_ptr<Lockable> locked;
};

} // namespace QV
