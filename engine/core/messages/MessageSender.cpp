#include "engine/core/messages/MessageSender.h"

#include "engine/core/Services.h"

namespace QV
{

void MessageSender::SendMessage(const Message& message, Delivery delivery)
{
    if (delivery == Delivery::Immediate)
        Broadcast(message);
    else
        queue.push_back(message);
}

void MessageSender::Broadcast(const Message& message)
{
    listeners.ForEach([&](iMessageListener& listener) { listener.OnMessage(message); });
}

void MessageSender::DispatchQueued()
{
    const ListenerList<iMessageListener*>::WalkScope wholeDrain(listeners);
    while (!queue.empty())
    {
        // Taken out first: a listener may run a frame, and with it another drain.
        const Message message = std::move(queue.front());
        queue.pop_front();
        Broadcast(message);
    }
}

void SendAppMessage(const Message& message, Delivery delivery)
{
    if (MessageSender* sender = GetServices().messageSender)
        sender->SendMessage(message, delivery);
}

} // namespace QV
