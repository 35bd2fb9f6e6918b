#pragma once

#include <memory>

namespace QV
{

class ResourceManager;
class ResourceObject;

/// Loads one resource for the manager, on the caller's thread and inside the resource's work directory.
class ResourceLoader
{
public:
    explicit ResourceLoader(ResourceManager* manager) : manager(manager) {}

    /// Loads the resource unless it is loaded. True when it can be handed out; a new failure is logged.
    bool LoadResource(const std::shared_ptr<ResourceObject>& resource) const;

private:
    ResourceManager* manager;
};

} // namespace QV
