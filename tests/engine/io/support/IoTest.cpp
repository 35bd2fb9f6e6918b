#include "tests/engine/io/support/IoTest.h"

namespace QV
{

IoTest::IoTest()
{
    archives.Mount("content", content.Path());
    lua.SetScriptSource(&archives);
}

IoTest::~IoTest()
{
    lua.SetScriptSource(nullptr);
}

void IoTest::AddResources(std::string_view entries)
{
    constexpr const char* listFile = "test_resources.lua";

    content.Write(listFile, "resourceList = {" + std::string(entries) + "}");
    resources.AddResourceList(listFile);
    resources.LoadResourceLists();
}

void IoTest::DropResources()
{
    std::destroy_at(&resources);
    std::construct_at(&resources, &factory, &lua);
}

} // namespace QV
