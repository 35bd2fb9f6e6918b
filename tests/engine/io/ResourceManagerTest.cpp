#include "engine/core/messages/Message.h"
#include "engine/io/FileSystem.h"
#include "engine/io/resources/ResourceFactory.h"
#include "tests/engine/core/support/FakeApplication.h"
#include "tests/engine/io/support/IoTest.h"

namespace QV::Testing
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

/// A kind that records what is asked of it, and fails when its description says so.
struct Probe : ResourceObject
{
    void Load(ResourceManager* manager) override
    {
        ++loads;
        isLoaded = true;
        loadedIn = GetCurrentDir();
        if (GetAttribute("fails"))
        {
            SetError(ResourceError::FileNotFound);
        }
        if (GetAttribute("purges"))
        {
            manager->Purge();
        }
        MarkLoaded();
    }

    void Unload() override
    {
        ResourceObject::Unload();
        isLoaded = false;
    }

    bool IsLoaded() const override { return isLoaded; }

    std::shared_ptr<Font> GetFontForSize(float size) const override
    {
        requestedSize = size;
        return nullptr;
    }

    int loads = 0;
    bool isLoaded = false;
    utf8string loadedIn;
    mutable float requestedSize = -1;
};

struct RecordingApplication : FakeApplication
{
    void SetBuiltFor(int width, int height) override { builtFor = {width, height}; }
    void FreeAllPixelMemory() override { ++cleanUps; }

    std::pair<int, int> builtFor;
    int cleanUps = 0;
};

class ResourceManagerTest : public IoTest
{
protected:
    ResourceManagerTest()
    {
        for (const std::string kind : {"Image", "Font", "Mask"})
        {
            RegisterResourceKind<Probe>(factory, kind, "Resource" + kind);
        }
    }

    Probe& Find(const char* id) { return dynamic_cast<Probe&>(*resources.FindResource(id)); }

    RecordingApplication application;
};

TEST_F(ResourceManagerTest, IdsNameAResourceWithOrWithoutItsSection)
{
    AddResources(R"({class = 'Image', id = 'cup', file = '/late.png', sections = 'z||shop|z'},
                    {class = 'Image', id = 'cup', file = 'early.png', sections = 'map|z'})");

    const std::pair<const char*, const char*> cases[] = {
        {"cup:shop", "late.png"}, {"cup:z", "late.png"}, {"cup", "early.png"}, {":cup:", "early.png"},
        {"cup:none", "-"},        {"cup:z:z", "-"},      {"Cup", "-"},         {"", "-"},
    };
    for (const auto& [id, file] : cases)
    {
        EXPECT_EQ(resources.HasResource(id) ? Find(id).GetFile() : "-", file) << id;
    }
    EXPECT_EQ(Find("cup").loads, 0);
}

TEST_F(ResourceManagerTest, WhatIsAskedForInVainIsLoggedOnce)
{
    AddResources("{class = 'Image', id = 'cup', sections = 's'}");
    for (int round = 0; round < 2; ++round)
    {
        resources.HasResource("probed");
        resources.GetImage("");
        resources.GetImage("plate:s");
        resources.GetFont("serif@40", 0);
        resources.GetSound("cup");
    }
    EXPECT_EQ(TakeLog(), "Missing image 'plate:s'.\nMissing font 'serif'.\nMissing sound 'cup'.\n");
}

TEST_F(ResourceManagerTest, UnwantedEntriesAreLeftOut)
{
    resources.SetSkuName("demo");
    for (const std::string keys : {"ignored = 1", "onlyCopy = true", "skipSkus = {'full', 'demo'}", "sections = ''",
                                   "class = 'Video'", "class = 'Lua'", "class = 7"})
    {
        AddResources("{class = 'Image', id = 'a', sections = 's', " + keys + "}, 'no table'");
        EXPECT_FALSE(resources.HasResource("a")) << keys;
    }
    EXPECT_EQ(TakeLog(), "");

    AddResources("{class = 'Image', id = 'a', sections = 's', skipSkus = {'full'}}");
    EXPECT_TRUE(resources.HasResourceInSection("a", "s"));
}

TEST_F(ResourceManagerTest, AListDescribesItsResources)
{
    AddResources(R"(builtForWidth = 1024.5, builtForHeight = 768,
        {class = 'Image', id = 'product_tea', sections = 's'},
        {class = 'Image', id = 'product_pie', sections = 's'},
        ['wall.png'] = {class = 'Image', id = 'wall=layer', sections = 's', borderLeft = 4, tiled = false})");

    EXPECT_EQ(application.builtFor, std::pair(1024, 768));
    EXPECT_EQ(Find("wall").GetFile(), "wall.png");
    EXPECT_EQ(Find("product_tea").GetFile(), "") << "a numeric key is no file name";
    EXPECT_TRUE(resources.IsLayerResource("wall"));
    EXPECT_FALSE(resources.IsLayerResource("product_tea"));
    EXPECT_EQ(resources.GetResourceAttribute("wall", "borderLeft").ToInt(), 4);
    EXPECT_TRUE(resources.GetResourceAttribute("wall", "tiled").IsNil());
    EXPECT_THAT(resources.GetProductNames("s"), ElementsAre("_tea", "_pie"));
    EXPECT_TRUE(Eval("resourceList == nil and getClass('ResourceImage').super == getClass('ResourceObject')").ToBool());
}

TEST_F(ResourceManagerTest, AutoRunScriptsRunInOrderAndAgainOnReload)
{
    for (const std::string name : {"a", "b", "c", "d"})
    {
        content.Write(name, "order = (order or '') .. '" + name + "'");
    }
    AddResources(R"(a = {class = 'Lua', autoRun = true}, b = {class = 'Lua', autoRun = true, exeOrder = 20},
                    c = {class = 'Lua', autoRun = true, exeOrder = 3}, d = {class = 'Lua', autoRun = 1})");

    resources.RunAutoRunScripts();
    lua.ReloadScripts();
    EXPECT_EQ(Eval("order").ToString(), "cbacba");
}

TEST_F(ResourceManagerTest, APurgeUnloadsAllButFontsAndMasks)
{
    AddResources(R"({class = 'Image', id = 'image', sections = 'a'}, {class = 'Image', id = 'spared', sections = 'b'},
                    {class = 'Font', id = 'font', sections = 'a'}, {class = 'Mask', id = 'mask', sections = 'a'})");
    const auto loadAll = [&] {
        std::vector<int> loads;
        for (const char* id : {"image", "spared", "font", "mask"})
        {
            EXPECT_TRUE(resources.GetLoadedResource(id));
            loads.push_back(Find(id).loads);
        }
        return loads;
    };

    loadAll();
    resources.OnMessage(Message(MessageId::FullScreenChanged));
    EXPECT_THAT(loadAll(), ElementsAre(1, 1, 1, 1));
    resources.UnloadSectionsExcept({"b"});
    EXPECT_THAT(loadAll(), ElementsAre(2, 1, 1, 1));
    resources.OnMessage(Message(MessageId::MemoryLow));
    EXPECT_THAT(loadAll(), ElementsAre(3, 2, 1, 1));
    EXPECT_EQ(application.cleanUps, 2);
}

TEST_F(ResourceManagerTest, APurgeSparesAResourceThatIsLoading)
{
    AddResources("{class = 'Image', id = 'a', sections = 's', purges = true}");
    EXPECT_TRUE(resources.GetLoadedResource("a"));
}

TEST_F(ResourceManagerTest, AFailedResourceIsLoggedAndKeepsFailingUntilUnloaded)
{
    AddResources("['a.png'] = {class = 'Image', id = 'a', sections = 's', fails = true}");

    EXPECT_FALSE(resources.GetLoadedResource("a"));
    EXPECT_THAT(TakeLog(), HasSubstr("\"a.png\" Loaded. Error: File not found. [3]"));
    EXPECT_FALSE(resources.GetLoadedResource("a"));
    EXPECT_EQ(Find("a").loads, 1);

    resources.Purge();
    EXPECT_EQ(Find("a").Describe(), "\"a.png\"");
}

TEST_F(ResourceManagerTest, ASizeInAFontIdWins)
{
    AddResources("{class = 'Font', id = 'main', sections = 'fonts'}");
    for (const auto& [id, size] : {std::pair{"main:fonts@100", 100}, {"main@7", 7}, {"main@", 0}, {"main", 20}})
    {
        resources.GetFont(id, 20);
        EXPECT_EQ(Find("main").requestedSize, size) << id;
    }
}

TEST_F(ResourceManagerTest, AResourceLoadsInItsWorkDirectory)
{
    const TempFolder own;
    const utf8string before = GetCurrentDir();
    application.workingDir = content.Path();
    AddResources(
        "{class = 'Image', id = 'a', sections = 's'}, {class = 'Image', id = 'b', sections = 's', workDir = '" +
        own.Path() + "'}");

    resources.GetImage("a");
    resources.GetImage("b");
    EXPECT_EQ(Find("a").loadedIn, content.Path());
    EXPECT_EQ(Find("b").loadedIn, own.Path());
    EXPECT_EQ(GetCurrentDir(), before);
}

TEST_F(ResourceManagerTest, BundlesMapToSections)
{
    Run("sectionsMapping = {bundle_map = {'map', 'sound'}, broken = 5}");
    resources.LoadSectionsMapping();

    EXPECT_THAT(resources.GetMappedSections("bundle_map"), ElementsAre("map", "sound"));
    EXPECT_THAT(resources.GetMappedSections("broken"), ElementsAre());
}

} // namespace
} // namespace QV::Testing
