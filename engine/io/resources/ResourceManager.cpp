#include "engine/io/resources/ResourceManager.h"

#include "engine/core/MissingContent.h"
#include "engine/core/Rand.h"
#include "engine/core/Services.h"
#include "engine/core/iApplication.h"
#include "engine/core/messages/Message.h"
#include "engine/core/text/Format.h"
#include "engine/io/resources/ResourceObject.h"
#include "engine/io/resources/ResourceSection.h"
#include "engine/script/LuaState.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace QV
{
namespace
{

template <class Accessor>
auto HandOut(ResourceManager& manager, const char* kind, const utf8string& id, Accessor accessor)
{
    const auto resource = manager.GetLoadedResource(id);
    const auto object = resource ? std::invoke(accessor, *resource) : nullptr;

    // The loader reports a resource that is listed but does not load.
    if (!object && (resource || !manager.HasResource(id)))
    {
        ReportMissing(kind, id);
    }
    return object;
}

bool StaysLoaded(const ResourceObject& resource)
{
    return resource.GetClassName() == "Font" || resource.GetClassName() == "Mask";
}

} // namespace

ResourceManager::ResourceManager(ObjectFactory* factory, LuaState* state) : factory(factory), state(state), loader(this)
{
}

ResourceManager::~ResourceManager() = default;

std::shared_ptr<Image> ResourceManager::GetImage(const utf8string& id)
{
    return HandOut(*this, "image", id, &ResourceObject::GetImage);
}

std::shared_ptr<Font> ResourceManager::GetFont(const utf8string& id, float size)
{
    const int sizeMark = id.Find("@");
    if (sizeMark != utf8string::NotFound)
    {
        return GetFont(id.Substr(0, sizeMark), static_cast<float>(StringToInt(id.Substr(sizeMark + 1))));
    }
    return HandOut(*this, "font", id, [size](const ResourceObject& font) { return font.GetFontForSize(size); });
}

std::shared_ptr<Mask> ResourceManager::GetMask(const utf8string& id)
{
    return HandOut(*this, "mask", id, &ResourceObject::GetMask);
}

std::shared_ptr<ParticleLibrary> ResourceManager::GetParticleLibrary(const utf8string& id)
{
    return HandOut(*this, "particle library", id, &ResourceObject::GetLibrary);
}

std::shared_ptr<Sound> ResourceManager::GetSound(const utf8string& id)
{
    return HandOut(*this, "sound", id, &ResourceObject::GetSound);
}

std::shared_ptr<SoundStream> ResourceManager::GetStream(const utf8string& id)
{
    return HandOut(*this, "music", id, &ResourceObject::GetStream);
}

std::shared_ptr<ResourceObject> ResourceManager::GetLoadedResource(const utf8string& id)
{
    const auto resource = FindResource(id);
    return loader.LoadResource(resource) ? resource : nullptr;
}

std::shared_ptr<ResourceObject> ResourceManager::FindResource(const utf8string& id) const
{
    const std::vector<utf8string> pieces = id.Split(":");
    if (pieces.size() == 2)
    {
        const auto section = GetSection(pieces[1]);
        return section ? section->Find(pieces[0]) : nullptr;
    }
    if (pieces.size() == 1)
    {
        for (const auto& [name, section] : sections)
        {
            if (const auto resource = section->Find(pieces[0]))
            {
                return resource;
            }
        }
    }
    return nullptr;
}

bool ResourceManager::HasResource(const utf8string& id) const
{
    return FindResource(id) != nullptr;
}

bool ResourceManager::HasResourceInSection(const utf8string& ownId, const utf8string& section) const
{
    return HasResource(ownId + ":" + section);
}

bool ResourceManager::IsLayerResource(const utf8string& id) const
{
    const auto resource = FindResource(id);
    return resource && resource->IsLayer();
}

LuaVar ResourceManager::GetResourceAttribute(const utf8string& id, const utf8string& key) const
{
    const auto resource = FindResource(id);
    const LuaVar value = resource ? resource->GetAttribute(key) : LuaVar();
    return value.ToBool() ? value : LuaVar();
}

std::vector<utf8string> ResourceManager::GetProductNames(const utf8string& section) const
{
    constexpr std::string_view productPrefix = "product";

    std::vector<utf8string> names;
    if (const auto members = GetSection(section))
    {
        for (const auto& resource : members->GetResources())
        {
            if (resource->GetId().StartsWith(productPrefix))
            {
                names.push_back(resource->GetId().str().substr(productPrefix.size()));
            }
        }
    }
    return names;
}

std::shared_ptr<ResourceSection> ResourceManager::GetSection(const utf8string& name) const
{
    const auto found = sections.find(name);
    return found != sections.end() ? found->second : nullptr;
}

std::vector<utf8string> ResourceManager::GetMappedSections(const utf8string& bundle) const
{
    const auto found = sectionsMapping.find(bundle);
    return found != sectionsMapping.end() ? found->second : std::vector<utf8string>();
}

void ResourceManager::Purge()
{
    // Only a bundle that is being downloaded would keep its sections, and nothing is ever downloaded.
    UnloadSectionsExcept({});
}

void ResourceManager::UnloadSectionsExcept(const std::vector<utf8string>& kept)
{
    for (const auto& [name, section] : sections)
    {
        if (std::ranges::find(kept, name) == kept.end())
        {
            UnloadSection(*section);
        }
    }
    if (iApplication* application = GetServices().application)
    {
        application->FreeAllPixelMemory();
    }
    state->CollectGarbage();
}

void ResourceManager::UnloadSection(const ResourceSection& section)
{
    for (const auto& resource : section.GetResources())
    {
        if (!resource->IsLoading() && resource->IsLoaded() && !StaysLoaded(*resource))
        {
            resource->Unload();
        }
    }
}

std::shared_ptr<DownloadInfo> ResourceManager::GetDownloadInfo(const utf8string& /*bundle*/) const
{
    return std::make_shared<DownloadInfo>();
}

int ResourceManager::RequestDownload(const std::shared_ptr<DownloadInfo>& /*info*/)
{
    return NewRequestId();
}

int ResourceManager::NewRequestId()
{
    int id = 0;
    do
    {
        id = GetRandom().NextInt(INT_MAX);
    } while (!requestIds.insert(id).second);
    return id;
}

void ResourceManager::OnMessage(const Message& message)
{
    if (message.id == MessageId::MemoryLow || message.id == MessageId::MemoryCritical)
    {
        Purge();
    }
}

std::shared_ptr<Image> LookUpImage(const utf8string& id)
{
    ResourceManager* resources = GetServices().resourceManager;
    return resources ? resources->GetImage(id) : nullptr;
}

} // namespace QV
