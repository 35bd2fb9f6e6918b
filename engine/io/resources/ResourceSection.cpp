#include "engine/io/resources/ResourceSection.h"

#include "engine/io/resources/ResourceObject.h"

namespace QV
{

void ResourceSection::Add(const std::shared_ptr<ResourceObject>& resource)
{
    if (byId.try_emplace(resource->GetId(), resource).second)
    {
        resources.push_back(resource);
    }
}

std::shared_ptr<ResourceObject> ResourceSection::Find(const utf8string& id) const
{
    const auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
}

} // namespace QV
