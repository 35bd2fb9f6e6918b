#include "engine/core/iMessageListener.h"

#include "engine/core/MessageSender.h"
#include "engine/core/Services.h"

namespace QV
{

iMessageListener::~iMessageListener()
{
    if (MessageSender* sender = GetServices().messageSender)
        sender->RemoveListener(this);
}

} // namespace QV
