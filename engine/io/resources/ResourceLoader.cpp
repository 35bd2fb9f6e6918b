#include "engine/io/resources/ResourceLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/iApplication.h"
#include "engine/io/FileSystem.h"
#include "engine/io/resources/ResourceObject.h"

namespace QV
{
namespace
{

/// Makes a directory current for a scope. An empty or missing one changes nothing.
class ScopedCurrentDir
{
public:
    explicit ScopedCurrentDir(const utf8string& directory)
        : previous(GetCurrentDir()), changed(!directory.empty() && directory != previous && SetCurrentDir(directory))
    {
    }

    ~ScopedCurrentDir()
    {
        if (changed)
        {
            SetCurrentDir(previous);
        }
    }

private:
    utf8string previous;
    bool changed;
};

utf8string ChooseWorkDir(const ResourceObject& resource)
{
    const iApplication* application = GetServices().application;
    return resource.GetWorkDir().empty() && application ? application->GetWorkingDir() : resource.GetWorkDir();
}

} // namespace

bool ResourceLoader::LoadResource(const std::shared_ptr<ResourceObject>& resource) const
{
    if (!resource)
    {
        return false;
    }
    if (!resource->IsLoaded())
    {
        const bool hadFailed = resource->HasError();
        const ScopedCurrentDir workDir(ChooseWorkDir(*resource));
        resource->SetLoading(true);
        resource->Load(manager);
        resource->SetLoading(false);

        if (resource->HasError() && !hadFailed)
        {
            QV_LOG_ERROR("The resource '%s' did not load: %s", resource->GetId().c_str(), resource->Describe().c_str());
        }
    }
    return !resource->HasError() && resource->IsLoaded();
}

} // namespace QV
