#include "engine/core/messages/Message.h"
#include "engine/core/messages/MessageId.h"
#include "engine/graphics/Image.h"
#include "tests/engine/graphics/support/GraphicsTest.h"

#include <GL/glew.h>

namespace QV::Testing
{
namespace
{

class RendererTest : public GraphicsTest
{
protected:
    RendererTest() { SetScreenSize(64, 48); }

    Picture Show(const std::shared_ptr<ImageData>& data, const Color& tint = Color::White)
    {
        return Render([&](Graphics& g) {
            g.SetFrameClip(std::make_shared<ImageFrame>(data));
            g.SetColor(tint);
            g.Draw();
        });
    }

    static void FillWith(ImageData& data, const std::vector<uint8_t>& pattern)
    {
        ASSERT_TRUE(data.Lock(Lockable::Write));
        for (size_t i = 0; i < data.GetPixelBytes(); ++i)
            data.GetPixels()[i] = pattern[i % pattern.size()];
        data.Unlock();
    }
};

TEST_F(RendererTest, EveryFormatIsDrawnAndSurvivesInItsTextureAlone)
{
    using enum TextureFormat;
    const struct
    {
        TextureFormat format;
        std::vector<uint8_t> pixel;
        Color expected;
    } cases[] = {
        {RGBA_32_8888, {255, 102, 255, 128}, {0.5f, 0.2f, 0}},
        {RGBA_16_4444, {0x0F, 0xF6}, {1, 0.4f, 0}},
        {RGB_16_565, {0xE0, 0x07}, Color::Green},
        {LuminanceAlpha_88, {102, 128}, {0.2f, 0.2f, 0}},
        {Luminance_8, {102}, {0.4f, 0.4f, 0}},
        {Alpha_8, {204}, {0.8f, 0.8f, 0}},
        {RGB_4_DXT1, {0x00, 0xF8, 0, 0, 0, 0, 0, 0}, Color::Red},
    };
    for (const auto& [format, pixel, expected] : cases)
    {
        SCOPED_TRACE(int(format));
        const auto data = renderer.CreateImageData("made", TextureStorage::Transient, 7, 4, format);
        FillWith(*data, pixel);
        renderer.FreeAllPixelMemory();
        EXPECT_FALSE(data->HasPixels());
        EXPECT_EQ(Show(data, Color::Yellow).GetBoundsOf(expected), RectI(0, 0, 7, 4));

        renderer.ReloadDeviceObjects();
        EXPECT_EQ(Show(data, Color::Yellow).GetBoundsOf(expected), RectI(0, 0, 7, 4));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(RendererTest, ChangedPixelsAreUploadedAgainUnlessStatic)
{
    for (const auto storage : {TextureStorage::Transient, TextureStorage::Static, TextureStorage::Streaming})
    {
        const auto data = renderer.CreateImageData("made", storage, 2, 2, TextureFormat::RGBA_32_8888);
        FillWith(*data, {255, 0, 0, 255});
        Show(data);
        FillWith(*data, {0, 255, 0, 255});
        EXPECT_THAT(Show(data).At(0, 0), IsColor(storage == TextureStorage::Static ? Color::Red : Color::Green));

        data->FreePixels();
        EXPECT_EQ(data->HasPixels(), storage != TextureStorage::Transient);
    }
}

TEST_F(RendererTest, LoadingAnImageDoesNotReplaceTheTextureInUse)
{
    const auto red = AddImage("red", Picture(4, 4, Color::Red));
    Show(red->GetImageData());
    const auto green = AddImage("green", Picture(4, 4, Color::Green));
    EXPECT_THAT(Show(red->GetImageData()).At(1, 1), IsColor(Color::Red));
}

TEST_F(RendererTest, AReleasedTextureComesBackFromItsFileWithItsAlphaCompanion)
{
    const auto data = AddImage("table", Picture(4, 4, Color::Green))->GetImageData();
    EXPECT_FALSE(data->HasPixels());

    WriteImage("table_alpha.png", Picture(2, 2, Color::Black));
    renderer.ReleaseAllTextures();
    EXPECT_THAT(Show(data).At(1, 1), IsColor(Color::Green));
    EXPECT_THAT(TakeLog(), testing::HasSubstr("'table_alpha.png' is 2 x 2"));

    WriteImage("table_alpha.png", Picture(4, 4, Color(0.4f, 1, 1)));
    renderer.ReleaseAllTextures();
    EXPECT_THAT(Show(data).At(1, 1), IsColor(Color(0, 0.4f, 0)));

    WriteImage("table.png", Picture(1, 1, Color::Red));
    renderer.ReleaseAllTextures();
    EXPECT_EQ(Show(data).Count(Color::Red), 0);
}

TEST_F(RendererTest, ADeviceResetKeepsTexturesAndLeaksNoProgram)
{
    const auto data = MakeFrame(Picture::Quarters(8, 8))->GetImageData();
    Show(data);

    const auto context = renderer.GetTargetGraphics();
    renderer.OnMessage(Message(MessageId::IconifiedChanged));
    EXPECT_EQ(renderer.GetTargetGraphics(), context);
    SetScreenSize(100, 20);
    renderer.OnMessage(Message(MessageId::WindowResized));
    renderer.OnMessage(Message(MessageId::FullScreenChanged));
    EXPECT_NE(renderer.GetTargetGraphics(), context);

    EXPECT_EQ(Show(data).GetBoundsOf(Color::Yellow), RectI(4, 4, 4, 4));
    int programs = 0;
    for (GLuint name = 1; name < 200; ++name)
        programs += glIsProgram(name);
    EXPECT_EQ(programs, 4);
}

TEST_F(RendererTest, RenderAndCaptureGivesAnOpaqueDrawableScreenshot)
{
    renderer.SetFrameDrawer([](Graphics& g, int mask) {
        g.Begin();
        g.SetColor(Color(0.5f));
        g.FillRect({0, 0, float(mask), 1});
        g.End();
    });
    const auto screenshot = renderer.RenderAndCapture(5);
    EXPECT_EQ(Picture(*screenshot).GetBoundsOf(Color::Gray), RectI(0, 0, 5, 1));
    EXPECT_EQ(Show(screenshot), Picture(*screenshot));
}

TEST_F(RendererTest, SizesAreCheckedAndRowsPadded)
{
    using enum TextureFormat;
    for (const PointI size : {PointI(0, 4), PointI(4, -1), PointI(1 << 20, 1 << 20)})
        EXPECT_FALSE(renderer.CreateImage("bad", TextureStorage::Transient, size.x, size.y, RGBA_32_8888));

    const struct
    {
        TextureFormat format;
        int width;
        int padded;
    } cases[] = {{RGB_16_565, 5, 8}, {Alpha_8, 3, 8}, {Alpha_8, 7, 12}, {RGBA_32_8888, 5, 5}, {RGB_4_DXT1, 6, 8}};
    for (const auto& [format, width, padded] : cases)
        EXPECT_EQ(renderer.CreateImageData("", TextureStorage::None, width, 4, format)->GetTextureWidth(), padded);

    const auto data = renderer.CreateImageData("", TextureStorage::Streaming, 3, 2, Alpha_8);
    FillWith(*data, {9});
    data->Clear();
    EXPECT_THAT(std::vector(data->GetPixels() + 8, data->GetPixels() + 16),
                testing::ElementsAre(0, 0, 0, 0, 9, 9, 9, 9));

    renderer.SetVertexCount(100000);
    renderer.ResetDevice();
    EXPECT_EQ(renderer.GetVertexBuffer()->GetCapacity(), 65536);
}

TEST_F(RendererTest, AShaderThatDoesNotCompileIsLogged)
{
    Shader shader("attribute lowp vec4 position; void main() { gl_Position = position; }", "nonsense");
    EXPECT_FALSE(shader.BindLocations());
    EXPECT_THAT(TakeLog(), testing::AllOf(testing::HasSubstr("FRAGMENT SHADER COMPILATION FAIL"),
                                          testing::Not(testing::HasSubstr("VERTEX"))));
}

} // namespace
} // namespace QV::Testing
