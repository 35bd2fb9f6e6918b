#include "engine/core/Lockable.h"

#include <utility>

namespace QV
{

bool Lockable::Lock(int flags)
{
    if (flags == 0)
        return false;

    if (!IsLocked())
    {
        if (!OnLock(flags))
            return false;
        lockFlags = flags;
    }
    else if ((flags & Write) && !(lockFlags & Write))
    {
        return false;
    }
    ++lockCount;
    return true;
}

bool Lockable::Unlock()
{
    if (!IsLocked())
        return true;
    return --lockCount > 0 || OnUnlock();
}

LockHandle::LockHandle(std::shared_ptr<Lockable> lockable, int flags)
{
    if (lockable && lockable->Lock(flags))
        locked = std::move(lockable);
}

LockHandle& LockHandle::operator=(LockHandle&& other) noexcept
{
    if (this != &other)
    {
        Release();
        locked = std::move(other.locked);
    }
    return *this;
}

void LockHandle::Release()
{
    if (const std::shared_ptr<Lockable> lockable = std::exchange(locked, nullptr))
        lockable->Unlock();
}

} // namespace QV
