#include "tests/engine/graphics/support/GraphicsTest.h"

#include "engine/core/text/Format.h"
#include "engine/graphics/GraphicsClasses.h"

namespace QV
{
namespace
{

template <class T>
std::shared_ptr<T> Require(std::shared_ptr<T> object, const std::string& id)
{
    if (!object)
        throw std::runtime_error("could not load the resource " + id);
    return object;
}

} // namespace

GraphicsTest::GraphicsTest()
{
    // The renderer was constructed before its class existed.
    Renderer::RegisterLuaClass(&lua);
    renderer.SetLuaClass("Renderer");
    renderer.Initialize();
    renderer.ResetDevice();
    RegisterGraphicsClasses(factory);
    RegisterRendererClasses(factory, &renderer);
    TakeLog();
}

GraphicsTest::~GraphicsTest()
{
    DropResources();
    renderer.Shutdown();
}

void GraphicsTest::SetScreenSize(int width, int height)
{
    if (width > Testing::HiddenGLContext::Width || height > Testing::HiddenGLContext::Height)
        throw std::out_of_range("the hidden window is not that large");
    window.pixels = {width, height};
    window.units = {float(width), float(height)};
    renderer.ResetDevice();
}

Picture GraphicsTest::Render(const std::function<void(Graphics&)>& draw)
{
    const std::shared_ptr<Graphics> graphics = renderer.GetTargetGraphics();
    graphics->ResetSettings();
    EXPECT_TRUE(graphics->Begin());
    draw(*graphics);
    EXPECT_TRUE(graphics->End());
    return Capture();
}

Picture GraphicsTest::Capture()
{
    return Picture(*renderer.CaptureScreen());
}

void GraphicsTest::ListResource(const std::string& className, const std::string& id, const std::string& keys)
{
    AddResources("{class = '" + className + "', id = '" + id + "', sections = 'default', " + keys + "}");
}

void GraphicsTest::WriteImage(const std::string& name, const Picture& picture)
{
    picture.WritePng(std::filesystem::path(content.Path()) / name);
}

std::shared_ptr<Image> GraphicsTest::AddImage(const std::string& id, const Picture& picture, const std::string& keys)
{
    WriteImage(id + ".png", picture);
    ListResource("Image", id, "file = '" + id + ".png', " + keys);
    return Require(resources.GetImage(id), id);
}

std::shared_ptr<ImageFrame> GraphicsTest::MakeFrame(const Picture& picture)
{
    return AddImage("unnamed" + std::to_string(++unnamedImages), picture)->GetFirstFrame();
}

std::shared_ptr<Mask> GraphicsTest::AddMask(const std::string& id, const Picture& picture, const std::string& keys)
{
    picture.WritePng(std::filesystem::path(content.Path()) / (id + ".png"), true);
    ListResource("Mask", id, "bitMask = '" + id + ".png', " + keys);
    return Require(resources.GetMask(id), id);
}

std::shared_ptr<Font> GraphicsTest::AddFont(const std::string& id, const std::string& keys)
{
    constexpr float AnySizeIsSmaller = 10000;
    content.Write("test_font.lua", Format("return '%s'", FontFile));
    ListResource("Font", id, "file = 'test_font.lua', " + keys);
    return Require(resources.GetFont(id, AnySizeIsSmaller), id);
}

} // namespace QV
