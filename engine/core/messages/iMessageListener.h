#pragma once

namespace QV
{

struct Message;

/// Receives every message of the sender that it was added to, and picks the ids it cares about.
class iMessageListener
{
public:
    /// Leaves the application's sender (`GetServices().messageSender`).
    virtual ~iMessageListener();

    virtual void OnMessage(const Message& message) = 0;
};

} // namespace QV
