#pragma once

#include "engine/core/text/utf8string.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace QV
{

class ResourceObject;

/// A named group of resources, within which ids are unique. A resource may belong to several sections.
class ResourceSection
{
public:
    explicit ResourceSection(const utf8string& name) : name(name) {}

    const utf8string& GetName() const { return name; }

    /// Ignored when the id is taken.
    void Add(const std::shared_ptr<ResourceObject>& resource);
    std::shared_ptr<ResourceObject> Find(const utf8string& id) const;

    /// In the order added.
    const std::vector<std::shared_ptr<ResourceObject>>& GetResources() const { return resources; }

private:
    utf8string name;
    std::vector<std::shared_ptr<ResourceObject>> resources;
    std::unordered_map<utf8string, std::shared_ptr<ResourceObject>> byId;
};

} // namespace QV
