#pragma once

#include "engine/io/DataManager.h"
#include "engine/io/archives/ArchiveManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "tests/engine/core/support/ScopedService.h"
#include "tests/engine/core/support/TempFolder.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV
{

/// Adds the file layer to ScriptTest: an empty folder mounted as "content", from which scripts and resources are
/// read, and the resource and data managers, all entered in the services.
class IoTest : public ScriptTest
{
protected:
    IoTest();
    ~IoTest() override;

    /// Reads the entries of a resource list. Their kinds must be registered in the factory by then.
    ///
    ///     content.Write("cup.png", bytes);
    ///     AddResources("['cup.png'] = {class = 'Image', id = 'cup', sections = 'default'}");
    void AddResources(std::string_view entries);

    /// Lets go of every resource. A fixture calls it first in its destructor when resources need one of its members,
    /// such as a renderer, until their end.
    void DropResources();

    Testing::TempFolder content;
    ArchiveManager archives;
    ResourceManager resources{&factory, &lua};
    DataManager data{&factory, &lua};

private:
    Testing::ScopedService<ArchiveManager> archivesEntry{&Services::archiveManager, &archives};
    Testing::ScopedService<ResourceManager> resourcesEntry{&Services::resourceManager, &resources};
    Testing::ScopedService<DataManager> dataEntry{&Services::dataManager, &data};
};

} // namespace QV
