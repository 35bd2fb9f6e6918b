#include "engine/graphics/Mask.h"
#include "engine/graphics/resources/ResourceImage.h"
#include "tests/engine/graphics/support/GraphicsTest.h"

namespace QV::Testing
{
namespace
{

class GraphicsResourcesTest : public GraphicsTest
{
protected:
    ResourceError LoadError(const std::string& className, const std::string& keys)
    {
        const std::string id = "resource" + std::to_string(++resourceCount);
        ListResource(className, id, keys);
        resources.GetLoadedResource(id);
        return resources.FindResource(id)->GetError();
    }

    int resourceCount = 0;
};

TEST_F(GraphicsResourcesTest, AGridIsCutIntoCells)
{
    const struct
    {
        const char* keys;
        int count;
        RectI lastCell;
    } cases[] = {
        {"", 1, {0, 0, 100, 60}},
        {"cols = 4, rows = 2", 8, {75, 30, 25, 30}},
        {"frames = 6, rows = 4", 6, {50, 40, 50, 20}},
        {"cols = 4, frames = 2", 4, {75, 0, 25, 60}},
        {"cols = 2, frames = 3, rows = 0", 3, {0, 30, 50, 30}},
        {"cols = 1e9, rows = 1e9", Image::MaxFrameCount, {0, 0, 0, 60}},
    };
    for (const auto& [keys, count, lastCell] : cases)
    {
        const auto image = AddImage("grid" + std::to_string(++resourceCount), Picture(100, 60, Color::Red), keys);
        ASSERT_EQ(image->GetFrameCount(), count) << keys;
        EXPECT_EQ(image->GetFrame(count - 1)->GetSourceRect(), lastCell) << keys;
        EXPECT_FALSE(image->GetFrame(count) || image->GetFrame(-1));
    }
}

TEST_F(GraphicsResourcesTest, FramesAreScaledOnceForTheWidthTheyWereMadeFor)
{
    window.builtFor = {1280, 720};
    WriteImage("second.png", Picture(8, 8, Color::Blue));
    const auto listed = AddImage("listed", Picture(64, 64, Color::Red), R"(createdWidth = 1920, f = {
        {x = 16, y = 8, w = 30, h = 45, rx = 3, ry = 6, ow = 300, oh = 200}, {0, 0, 8, 8, filePath = "second.png"}})");

    const ImageFrame& frame = *listed->GetFirstFrame();
    EXPECT_EQ(PointI(frame.GetWidth(), frame.GetHeight()), PointI(200, 133));
    EXPECT_EQ(PointI(frame.GetContentWidth(), frame.GetDrawOffsetY()), PointI(20, 4));
    EXPECT_EQ(frame.GetTextureArea(), RectF(0.25f, 0.125f, 30 / 64.0f, 45 / 64.0f));
    EXPECT_EQ(listed->GetFrame(1)->GetImageData()->GetName(), "second.png");

    const auto grid = AddImage("grid", Picture(60, 30, Color::Red), "createdWidth = 2560, cols = 2");
    EXPECT_EQ(grid->GetFrame(1)->GetWidth(), 15);
}

TEST_F(GraphicsResourcesTest, AFileIsDecodedOnceWhileAnyoneHoldsIt)
{
    auto first = AddImage("tray", Picture(4, 4, Color::Red), "buffer = 'software', format = 'Alpha_8'");
    EXPECT_THAT(Picture(*first->GetImageData()).At(3, 3), IsColor(Color::Red));

    WriteImage("tray.png", Picture(4, 4, Color::Green));
    resources.Purge();
    EXPECT_EQ(resources.GetImage("tray")->GetImageData(), first->GetImageData());
    {
        ResourceImage direct(&renderer, "tray.png", 2, 2);
        direct.Load(&resources);
        EXPECT_EQ(direct.GetImage()->GetFrame(1)->GetImageData(), first->GetImageData());
    }

    first.reset();
    resources.Purge();
    EXPECT_THAT(Picture(*resources.GetImage("tray")->GetImageData()).At(3, 3), IsColor(Color::Green));
}

TEST_F(GraphicsResourcesTest, APaddedTextureKeepsItsRowsAndItsEdge)
{
    SetScreenSize(64, 64);
    const auto image = AddImage("odd", Picture(5, 3, Color::Green), "format = 'RGB_16_565'");
    const Picture screen = Render([&](Graphics& g) {
        g.SetFrameClip(image->GetFirstFrame());
        g.SetScale(10);
        g.Draw();
    });
    EXPECT_EQ(screen.Count(Color::Green), 50 * 30);
}

TEST_F(GraphicsResourcesTest, WhatCannotBeLoadedGivesItsError)
{
    WriteImage("color.png", Picture(4, 4, Color::Red));
    WriteImage("wide.png", Picture(70000, 1, Color::Red));
    const struct
    {
        const char* className;
        const char* keys;
        ResourceError error;
    } cases[] = {
        {"Image", "file = ''", ResourceError::FilenameEmpty},
        {"Image", "file = 'missing.png'", ResourceError::Unspecified},
        {"Image", "file = 'photo.gif'", ResourceError::Unspecified},
        {"Image", "file = 'color.png', format = 'RGB_4_ETC1'", ResourceError::InvalidFormat},
        {"Image", "file = 'color.png', format = 'Luminance_8'", ResourceError::InvalidFormat},
        {"Image", "file = 'wide.png'", ResourceError::TooBig},
        {"Image", "file = 'color.png', f = {{}, {filePath = 'missing.png'}}", ResourceError::Unspecified},
        {"Mask", "bitMask = ''", ResourceError::FilenameEmpty},
        {"Mask", "bitMask = 'color.png'", ResourceError::Unspecified},
        {"PixelShader", "file = 'glow.fx'", ResourceError::Unspecified},
    };
    for (const auto& [className, keys, error] : cases)
        EXPECT_EQ(LoadError(className, keys), error) << keys;
    const std::string log = TakeLog();
    EXPECT_THAT(log, testing::HasSubstr("photo.gif"));
    EXPECT_THAT(log, testing::HasSubstr("'missing.png' cannot be read: it was not found"));
}

TEST_F(GraphicsResourcesTest, MasksKeepGrayValuesOrPackThemAtTheThreshold)
{
    const uint32_t gray[] = {0, 127, 128, 255, 0, 254, 0, 0, 200};
    const Picture picture(3, 3, [&](int x, int y) { return Color(gray[y * 3 + x] << 16); });

    EXPECT_THAT(AddMask("half", picture)->GetData(), testing::ElementsAre(0b00110100, 0b10000000));
    EXPECT_THAT(AddMask("all", picture, "hitMaskThreshold = -1")->GetData(), testing::ElementsAre(0xFF, 0x80));
    EXPECT_THAT(AddMask("top", picture, "hitMaskThreshold = 2")->GetData(), testing::ElementsAre(0b00010000, 0));

    const auto frames = AddMask("frames", picture, "frames = 3");
    EXPECT_TRUE(frames->IsSolid(0, 0, 1) && frames->IsSolid(2, 0, 2));
    EXPECT_FALSE(frames->IsSolid(0, 1, 0) || frames->IsSolid(3, 0, 0) || frames->IsSolid(0, 0, 3));

    ListResource("Mask", "bytes", "alphaMask = 'half.png'");
    EXPECT_THAT(resources.GetMask("bytes")->GetData(), testing::ElementsAreArray(gray));
}

TEST_F(GraphicsResourcesTest, AFontIsChosenLargerRatherThanSmallerAndTakenBack)
{
    const auto font = AddFont("font", "sizes = '24, 36,0'");
    EXPECT_EQ(resources.GetFont("font", 26)->GetSize(), 24);
    EXPECT_EQ(resources.GetFont("font", 28)->GetSize(), 36);
    EXPECT_EQ(resources.GetFont("font@500", 1)->GetSize(), 36);

    const auto sizeless = AddFont("sizeless", "");
    EXPECT_EQ(sizeless->GetSize(), 64);
    EXPECT_THAT(TakeLog(), testing::HasSubstr("No sizes configured!"));
    resources.FindResource("sizeless")->Unload();
    EXPECT_EQ(resources.GetFont("sizeless", 10), sizeless);
}

} // namespace
} // namespace QV::Testing
