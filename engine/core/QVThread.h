#pragma once

#include "engine/core/Mutex.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace QV
{

/// A worker thread that runs a subclass's Run. A thread is never killed, since it could die holding a lock: ending it
/// means asking it to stop and waiting, so a long Run polls IsStopRequested, and a subclass whose Run uses its own
/// members calls Terminate in its destructor. One thread controls it.
class QVThread
{
public:
    static constexpr std::uint64_t Forever = ~std::uint64_t{0};

    QVThread();
    virtual ~QVThread();

    /// Does nothing while the thread runs.
    virtual void Start();
    /// True when the thread ended in time; otherwise it is terminated.
    virtual bool WaitFor(std::uint64_t timeoutMs);
    virtual void SetUserValue(std::uint64_t value) { userValue = value; }
    /// Clears the user value and, unless called by the thread itself, gives up the time slice.
    virtual void Yield();
    virtual void Terminate();
    virtual void RequestStop() { stopRequested = true; }
    virtual bool IsRunning() const { return running; }
    virtual bool IsCurrentThread() const;

    std::uint64_t GetUserValue() const { return userValue; }
    bool IsStopRequested() const { return stopRequested; }

protected:
    virtual int Run() = 0;

private:
    void Main();
    void Join();

    const std::unique_ptr<Mutex> mutex;
    std::thread thread;
    std::thread::id id;
    std::atomic<bool> running = false;
    std::atomic<bool> stopRequested = false;
    std::atomic<std::uint64_t> userValue = 0;
};

} // namespace QV
