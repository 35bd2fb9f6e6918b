#include "engine/core/messages/iMessageListener.h"

#include "engine/core/Services.h"
#include "engine/core/messages/MessageSender.h"

namespace QV
{

iMessageListener::~iMessageListener()
{
    if (MessageSender* sender = GetServices().messageSender)
        sender->RemoveListener(this);
}

} // namespace QV
