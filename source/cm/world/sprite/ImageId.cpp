#include "source/cm/world/sprite/ImageId.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"

using namespace QV;

ImageId ImageId::Parse(const utf8string& id, const utf8string& defaultSection)
{
    const int colon = id.Find(":");
    if (colon == utf8string::NotFound)
        return {id, defaultSection};
    return {id.Substr(0, colon), id.Substr(colon + 1)};
}

bool ImageId::Exists() const
{
    const ResourceManager* resources = GetServices().resourceManager;
    return resources && resources->HasResource(ToString());
}

bool ImageId::IsLayer() const
{
    const ResourceManager* resources = GetServices().resourceManager;
    return resources && resources->IsLayerResource(ToString());
}

std::shared_ptr<Image> ImageId::Load() const
{
    return LookUpImage(ToString());
}
