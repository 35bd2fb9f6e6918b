#include "engine/core/Interface.h"

#include <unordered_set>

namespace QV
{

namespace
{

std::unordered_set<const void*>& PublishedObjects()
{
    // Never destroyed: objects with static storage withdraw themselves during exit.
    static auto* const objects = new std::unordered_set<const void*>;
    return *objects;
}

} // namespace

void* Interface::Publish() const
{
    if (!published)
        PublishedObjects().insert(this);
    published = true;
    return const_cast<Interface*>(this);
}

Interface* Interface::FindPublished(void* address)
{
    return PublishedObjects().contains(address) ? static_cast<Interface*>(address) : nullptr;
}

void Interface::Withdraw()
{
    PublishedObjects().erase(this);
}

} // namespace QV
