#pragma once

#include "engine/core/text/utf8string.h"

#include <memory>

namespace QV
{

/// A named, recursive lock. Take it through MutexLock.
class Mutex
{
public:
    static std::unique_ptr<Mutex> Create(const utf8string& name);

    virtual ~Mutex() = default;
    virtual bool Unlock() = 0;
    virtual bool Lock() = 0;
    virtual const utf8string& GetName() const = 0;
};

/// Holds a mutex (null is allowed) for a scope, and reports failures on the debugger output.
class MutexLock
{
public:
    explicit MutexLock(Mutex* mutex);
    explicit MutexLock(Mutex& mutex) : MutexLock(&mutex) {}
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;
    ~MutexLock() { Unlock(); }

    /// Lets go before the scope ends.
    void Unlock();

private:
    Mutex* held;
};

} // namespace QV
