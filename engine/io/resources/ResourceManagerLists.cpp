// How the resource manager reads the resource lists.

#include "engine/io/resources/ResourceManager.h"

#include "engine/core/Services.h"
#include "engine/core/iApplication.h"
#include "engine/io/resources/ResourceObject.h"
#include "engine/io/resources/ResourceSection.h"
#include "engine/script/LuaState.h"
#include "engine/script/ObjectFactory.h"

#include <algorithm>

namespace QV
{
namespace
{

constexpr const char* listGlobal = "resourceList";
constexpr int defaultExeOrder = 9999;

/// These entries only tell the content tools what to ship.
constexpr const char* classesWithoutResource[] = {"ResourceFolder", "ResourceFile", "Video"};

void ReportBuiltForSize(const LuaVar& list)
{
    const int width = list.Get("builtForWidth", 0);
    const int height = list.Get("builtForHeight", 0);
    iApplication* application = GetServices().application;
    if (application && (width > 0 || height > 0))
    {
        application->SetBuiltFor(width, height);
    }
}

} // namespace

void ResourceManager::AddResourceList(const utf8string& file)
{
    if (std::ranges::find(listFiles, file) == listFiles.end())
    {
        listFiles.push_back(file);
    }
}

void ResourceManager::LoadResourceLists()
{
    const LuaVar globals = state->GetGlobals();
    for (const utf8string& file : listFiles)
    {
        globals[listGlobal].SetNil();
        state->RunFile(file);
        ReadResourceList(globals.GetField(listGlobal));
    }
    globals[listGlobal].SetNil();
}

void ResourceManager::LoadSectionsMapping()
{
    for (const auto& [bundle, sectionNames] : state->GetGlobals().GetField("sectionsMapping"))
    {
        if (!sectionNames.IsTable())
        {
            continue;
        }
        std::vector<utf8string> names;
        for (const auto& [key, name] : sectionNames)
        {
            names.push_back(name.ToString());
        }
        sectionsMapping[bundle.ToString()] = std::move(names);
    }
}

void ResourceManager::RunAutoRunScripts()
{
    std::ranges::stable_sort(autoRunScripts, {}, &AutoRunScript::order);
    for (const auto& [file, order] : autoRunScripts)
    {
        state->RunFile(file, static_cast<float>(order));
    }
}

void ResourceManager::ReadResourceList(const LuaVar& list)
{
    ReportBuiltForSize(list);
    for (const auto& [key, entry] : list)
    {
        if (!IsWanted(entry))
        {
            continue;
        }
        if (entry.GetField("file").IsNil())
        {
            entry.SetField("file", key);
        }
        if (entry.Get("class", "") == "Lua")
        {
            AddAutoRunScript(entry);
        }
        else
        {
            AddResource(entry);
        }
    }
}

bool ResourceManager::IsWanted(const LuaVar& entry) const
{
    const LuaVar className = entry.GetField("class");
    if (!className.IsString() || className.ToEnumIndex(classesWithoutResource) >= 0 ||
        entry.GetField("ignored").ToBool() || entry.GetField("onlyCopy").ToBool())
    {
        return false;
    }
    for (const auto& [key, sku] : entry.GetField("skipSkus"))
    {
        if (!skuName.empty() && skuName == sku.ToStringView())
        {
            return false;
        }
    }
    return true;
}

void ResourceManager::AddAutoRunScript(const LuaVar& entry)
{
    if (entry.Get("autoRun", false))
    {
        autoRunScripts.push_back({entry.GetField("file").ToString(), entry.Get("exeOrder", defaultExeOrder)});
    }
}

void ResourceManager::AddResource(const LuaVar& entry)
{
    const auto resource = factory->CreateSharedObjectFromDescription<ResourceObject>(entry);
    if (!resource)
    {
        return;
    }
    resource->Setup(entry);
    for (const utf8string& name : entry.Get("sections", "").Split("|"))
    {
        std::shared_ptr<ResourceSection>& section = sections[name];
        if (!section)
        {
            section = std::make_shared<ResourceSection>(name);
        }
        section->Add(resource);
    }
}

} // namespace QV
