#include "engine/platform/QuitSignals.h"

#include <atomic>

namespace QV
{

namespace
{

// A signal handler may touch nothing else.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> quitAsked = false;

extern "C" void NoteQuitSignal(int /*signal*/)
{
    quitAsked.store(true, std::memory_order_relaxed);
}

void Catch(int signal, struct sigaction& previous)
{
    sigaction(signal, nullptr, &previous);
    // A shell starts a background job with SIGINT ignored, so that Ctrl+C in its terminal leaves the job alone.
    if (previous.sa_handler == SIG_IGN)
        return;

    struct sigaction noting
    {
    };
    noting.sa_handler = NoteQuitSignal;
    sigemptyset(&noting.sa_mask);
    // Whatever the signal interrupts goes on: reads, writes and sleeps of any thread.
    noting.sa_flags = SA_RESTART;
    sigaction(signal, &noting, nullptr);
}

} // namespace

QuitSignals::QuitSignals()
{
    quitAsked = false;
    Catch(SIGTERM, previousTerminate);
    Catch(SIGINT, previousInterrupt);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGTERM, &previousTerminate, nullptr);
    sigaction(SIGINT, &previousInterrupt, nullptr);
}

bool QuitSignals::HaveArrived() const
{
    return quitAsked.load(std::memory_order_relaxed);
}

} // namespace QV
