#pragma once

#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Mask.h"
#include "engine/graphics/opengl/RendererOpenGLES2.h"
#include "tests/engine/core/support/FakeGameWindow.h"
#include "tests/engine/graphics/support/HiddenGLContext.h"
#include "tests/engine/graphics/support/Picture.h"
#include "tests/engine/io/support/IoTest.h"

namespace QV
{

using Testing::IsColor;
using Testing::Picture;

/// Adds the real renderer on a hidden 1024 x 768 window to IoTest, and the image, font, mask and shader resources.
///
///     const auto cup = AddImage("cup", Picture(32, 32, Color::Red), "cols = 2"); // now known as "cup:default"
///     const Picture screen = Render([&](Graphics& g) { ... });
///     EXPECT_THAT(screen.At(5, 5), IsColor(Color::Red));
///     screen.SaveScreenshot("cup");
class GraphicsTest : public IoTest
{
protected:
    static constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    GraphicsTest();
    ~GraphicsTest() override;

    /// In pixels and in units, up to the size of HiddenGLContext. A small screen is quicker to inspect.
    void SetScreenSize(int width, int height);

    /// Draws one frame on black, starting from default settings, and gives its pixels.
    Picture Render(const std::function<void(Graphics&)>& draw);
    /// The frame that was drawn last.
    Picture Capture();

    // Each adds a resource to the section "default" and gives it loaded. `keys` go into its description, and may
    // name other "sections".

    /// The file is "<id>.png".
    std::shared_ptr<Image> AddImage(const std::string& id, const Picture& picture, const std::string& keys = "");
    /// A bit mask of the picture's red channel, in the file "<id>.png".
    std::shared_ptr<Mask> AddMask(const std::string& id, const Picture& picture, const std::string& keys = "");
    /// Gives the largest of the sizes.
    std::shared_ptr<Font> AddFont(const std::string& id, const std::string& keys = "sizes = '32'");

    /// Adds a resource without loading it.
    void ListResource(const std::string& className, const std::string& id, const std::string& keys);
    /// Writes an RGBA PNG into the content folder.
    void WriteImage(const std::string& name, const Picture& picture);
    /// A frame of a new image that needs no id.
    std::shared_ptr<ImageFrame> MakeFrame(const Picture& picture);

private:
    Testing::HiddenGLContext context;
    int unnamedImages = 0;

protected:
    Testing::FakeGameWindow window;
    RendererOpenGLES2 renderer;

private:
    Testing::ScopedService<Renderer> rendererEntry{&Services::renderer, &renderer};
};

} // namespace QV
