#pragma once

#include "engine/core/messages/iMessageListener.h"
#include "engine/core/text/utf8string.h"
#include "engine/io/resources/ResourceLoader.h"
#include "engine/script/LuaVar.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace QV
{

class Font;
class Image;
class LuaState;
class Mask;
class ObjectFactory;
class ParticleLibrary;
class ResourceObject;
class ResourceSection;
class Sound;
class SoundStream;

/// What a bundle needs to download. All content ships with the game, so that is always nothing.
struct DownloadInfo
{
    int requestId = -1;
    uint64_t bytesToDownload = 0;
    bool listed = false;
    std::vector<utf8string> files;
};

/// The registry of resources. A resource is named "id:section", or "id" alone for the first section in name order
/// that holds it; it loads on its first request. An unknown id, a resource of another kind and a failed load all
/// give an empty result. Main thread only.
class ResourceManager : public iMessageListener
{
public:
    ResourceManager(ObjectFactory* factory, LuaState* state);
    ~ResourceManager() override;

    /// List entries whose "skipSkus" name this SKU are left out.
    void SetSkuName(const utf8string& name) { skuName = name; }

    void AddResourceList(const utf8string& file);

    /// Runs the list files and creates a resource for each entry of their "resourceList".
    void LoadResourceLists();

    /// Reads the global "sectionsMapping": the sections that each bundle needs.
    void LoadSectionsMapping();

    /// Runs the lists' "autoRun" scripts by ascending "exeOrder", and registers them for reloading.
    void RunAutoRunScripts();

    std::shared_ptr<Image> GetImage(const utf8string& id);

    /// The font of the nearest configured size. An id may end in "@size", which replaces `size`.
    std::shared_ptr<Font> GetFont(const utf8string& id, float size);
    std::shared_ptr<Mask> GetMask(const utf8string& id);
    std::shared_ptr<ParticleLibrary> GetParticleLibrary(const utf8string& id);
    std::shared_ptr<Sound> GetSound(const utf8string& id);
    std::shared_ptr<SoundStream> GetStream(const utf8string& id);
    std::shared_ptr<ResourceObject> GetLoadedResource(const utf8string& id);

    // None of these loads anything.
    std::shared_ptr<ResourceObject> FindResource(const utf8string& id) const;
    bool HasResource(const utf8string& id) const;
    bool HasResourceInSection(const utf8string& ownId, const utf8string& section) const;
    bool IsLayerResource(const utf8string& id) const;

    /// The value under `key` in the resource's description; nil when that is missing or false.
    LuaVar GetResourceAttribute(const utf8string& id, const utf8string& key) const;

    /// What follows "product" in the ids of a section that begin with it.
    std::vector<utf8string> GetProductNames(const utf8string& section) const;
    std::shared_ptr<ResourceSection> GetSection(const utf8string& name) const;
    std::vector<utf8string> GetMappedSections(const utf8string& bundle) const;

    /// Unloads everything but fonts and masks, then frees pixel memory and collects garbage. Objects that someone
    /// still holds stay valid.
    void Purge();

    /// A purge that spares the named sections.
    void UnloadSectionsExcept(const std::vector<utf8string>& kept);
    void UnloadSection(const ResourceSection& section);

    std::shared_ptr<DownloadInfo> GetDownloadInfo(const utf8string& bundle) const;
    int RequestDownload(const std::shared_ptr<DownloadInfo>& info);

    /// A random id that is not negative and has not been handed out before.
    int NewRequestId();

    void OnMessage(const Message& message) override;

private:
    struct AutoRunScript
    {
        utf8string file;
        int order;
    };

    void ReadResourceList(const LuaVar& list);
    bool IsWanted(const LuaVar& entry) const;
    void AddAutoRunScript(const LuaVar& entry);
    void AddResource(const LuaVar& entry);

    ObjectFactory* factory;
    LuaState* state;
    ResourceLoader loader;
    utf8string skuName;
    std::vector<utf8string> listFiles;
    std::vector<AutoRunScript> autoRunScripts;
    std::map<utf8string, std::shared_ptr<ResourceSection>> sections;
    std::map<utf8string, std::vector<utf8string>> sectionsMapping;
    std::set<int> requestIds;
};

/// The image of the application's resource manager; empty when there is no such image or no manager.
std::shared_ptr<Image> LookUpImage(const utf8string& id);

} // namespace QV
