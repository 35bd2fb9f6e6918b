#pragma once

#include <csignal>

namespace QV
{

/// While it lives, SIGTERM and SIGINT no longer end the process on the spot: they only note that the user, a logout, a
/// shutdown or a session manager asks the program to quit, and the main loop takes it from there. Further signals
/// change nothing. A signal that the process was started to ignore stays ignored. One lives at a time.
class QuitSignals
{
public:
    QuitSignals();
    /// Brings back what the two signals did before.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// Whether one of them has come since this was made.
    bool HaveArrived() const;

private:
    struct sigaction previousTerminate
    {
    };
    struct sigaction previousInterrupt
    {
    };
};

} // namespace QV
