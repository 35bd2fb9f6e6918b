#pragma once

#include "engine/core/ListenerList.h"
#include "engine/core/messages/Message.h"
#include "engine/core/messages/iMessageListener.h"

#include <deque>

namespace QV
{

enum class Delivery
{
    Immediate,
    /// With the next DispatchQueued, which the update task calls once per frame.
    Queued,
};

/// Delivers messages to its listeners in the order of their registration, on the main thread.
/// Listeners may come, go and send while a message is being delivered.
class MessageSender
{
public:
    virtual ~MessageSender() = default;

    virtual void SendMessage(const Message& message, Delivery delivery = Delivery::Queued);
    virtual void Broadcast(const Message& message);

    void AddListener(iMessageListener* listener) { listeners.Add(listener); }
    void RemoveListener(iMessageListener* listener) { listeners.Remove(listener); }

    /// Empties the queue, including what is sent meanwhile. A listener added meanwhile starts with the next call.
    void DispatchQueued();

private:
    ListenerList<iMessageListener*> listeners;
    std::deque<Message> queue;
};

/// Sends through the application's sender, when there is one.
void SendAppMessage(const Message& message, Delivery delivery = Delivery::Queued);

} // namespace QV
