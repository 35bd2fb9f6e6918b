#include "engine/core/QVThread.h"

#include "engine/platform/Clock.h"

namespace QV
{

QVThread::QVThread() : mutex(Mutex::Create("ThreadMutex")) {}

QVThread::~QVThread()
{
    QVThread::Terminate();
}

void QVThread::Start()
{
    if (running)
        return;

    Join();
    stopRequested = false;
    running = true;
    thread = std::thread(&QVThread::Main, this);
}

bool QVThread::WaitFor(std::uint64_t timeoutMs)
{
    const std::int64_t beginMs = GetMonotonicMs();
    while (IsRunning())
    {
        Yield();
        if (static_cast<std::uint64_t>(GetMonotonicMs() - beginMs) >= timeoutMs)
        {
            Terminate();
            return false;
        }
        SleepMs(1);
    }
    return true;
}

void QVThread::Yield()
{
    userValue = 0;
    if (!IsCurrentThread())
        std::this_thread::yield();
}

void QVThread::Terminate()
{
    RequestStop();
    if (!IsCurrentThread())
        Join();
}

bool QVThread::IsCurrentThread() const
{
    const MutexLock lock(*mutex);
    return id == std::this_thread::get_id();
}

void QVThread::Main()
{
    const auto setId = [this](std::thread::id value) {
        const MutexLock lock(*mutex);
        id = value;
    };

    setId(std::this_thread::get_id());
    Run();
    setId({});
    running = false;
}

void QVThread::Join()
{
    if (thread.joinable())
        thread.join();
}

} // namespace QV
