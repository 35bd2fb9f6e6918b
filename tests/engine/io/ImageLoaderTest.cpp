#include "engine/io/images/ImageLoader.h"

#include "engine/io/images/PixelBuffer.h"
#include "tests/engine/core/support/LogCapture.h"
#include "tests/engine/io/support/Command.h"
#include "tests/engine/io/support/ImageFiles.h"
#include "tests/engine/io/support/IoTest.h"

#include <gmock/gmock.h>

namespace QV::Testing
{
namespace
{

using enum TextureFormat;
using namespace std::string_literals;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t untouched = 0xEE;

class ImageLoaderTest : public IoTest
{
protected:
    std::string Convert(const std::string& arguments) { return RunCommand(content.Path(), "convert " + arguments); }

    static std::optional<Bytes> Decode(const char* file, TextureFormat format)
    {
        const auto loader = CreateImageLoader(file);
        int width = 0;
        int height = 0;
        if (!loader->GetSize(width, height) || !loader->Load())
        {
            return std::nullopt;
        }
        Bytes pixels(GetImageBytes(format, width, height), untouched);
        return loader->CopyRows(0, 0, width, height, pixels.data(), format, 0) ? std::optional(pixels) : std::nullopt;
    }

    LogCapture log;
};

TEST_F(ImageLoaderTest, TheExtensionChoosesTheLoader)
{
    for (const char* known : {"photo.JPG", "a.jpeg", "a.png", "a.pvr", "a.pvr.lzma"})
    {
        EXPECT_TRUE(CreateImageLoader(known)) << known;
    }
    EXPECT_FALSE(CreateImageLoader("photo.gif"));
}

TEST_F(ImageLoaderTest, DecodesAsImageMagickDoes)
{
    const struct
    {
        const char* file;
        const char* options;
        TextureFormat native;
    } cases[] = {
        {"rgb.png", "PNG24:", RGB_24_888},
        {"rgba.png", "-alpha set -channel A -fx i/w PNG32:", RGBA_32_8888},
        {"interlaced.png", "-interlace PNG PNG24:", RGB_24_888},
        {"palette.png", "-colors 12 -define png:bit-depth=4 -define png:color-type=3 ", RGB_24_888},
        {"plain.jpg", "", RGB_24_888},
        {"progressive.jpg", "-interlace JPEG ", RGB_24_888},
        {"gray.jpg", "-colorspace Gray ", RGB_24_888},
    };
    for (const auto& [file, options, native] : cases)
    {
        Convert("-seed 1 -size 37x21 plasma: -depth 8 "s + options + file);
        const std::string expected = Convert(file + " -depth 8 rgba:-"s);
        const auto loader = CreateImageLoader(file);

        EXPECT_EQ(loader->GetDeliveredFormat(RGB_16_565), None);
        EXPECT_TRUE(loader->Preload());
        EXPECT_EQ(loader->GetNativeFormat(), native) << file;
        EXPECT_EQ(loader->GetDeliveredFormat(RGB_16_565), utf8string(file).EndsWith("png") ? RGB_16_565 : RGB_24_888);
        EXPECT_EQ(Decode(file, RGBA_32_8888), Bytes(expected.begin(), expected.end())) << file;
    }
}

TEST_F(ImageLoaderTest, ConvertsOrRefusesEachPairOfLayouts)
{
    Convert("xc:#12345678 PNG32:rgba.png");
    Convert("xc:#123456 PNG24:rgb.png");
    Convert("xc:#123456 PNG48:deep.png");
    Convert("xc:#343434 -define png:color-type=0 -define png:bit-depth=8 gray.png");
    Convert("xc:#34343478 -define png:color-type=4 -define png:bit-depth=8 grayalpha.png");
    Convert("xc:red rgb.jpg");
    Convert("xc:red -colorspace CMYK cmyk.jpg");
    content.Write("palette.png", MakePalettePng(2, 1, "\0\x01"s));

    const std::tuple<const char*, TextureFormat, std::optional<Bytes>> cases[] = {
        {"rgba.png", RGBX_32_8888, Bytes{0x12, 0x34, 0x56, 0}},
        {"rgba.png", RGBA_16_4444, Bytes{0x57, 0x13}},
        {"rgba.png", RGB_24_888, Bytes{0x12, 0x34, 0x56}},
        {"rgba.png", Alpha_8, Bytes{0x78}},
        {"rgba.png", Luminance_8, std::nullopt},
        {"rgb.png", RGBX_32_8888, Bytes{0x12, 0x34, 0x56, 0xFF}},
        {"rgb.png", RGB_16_565, Bytes{0xAA, 0x11}},
        {"rgb.png", Alpha_8, Bytes{0x12}},
        {"rgb.png", RGBA_16_4444, std::nullopt},
        {"deep.png", RGBA_32_8888, std::nullopt},
        {"gray.png", Alpha_8, Bytes{0x34}},
        {"gray.png", RGBA_32_8888, std::nullopt},
        {"grayalpha.png", LuminanceAlpha_88, Bytes{0x34, 0x78}},
        {"grayalpha.png", Alpha_8, std::nullopt},
        {"palette.png", RGBA_32_8888, Bytes{0x10, 0x20, 0x30, 0x80, 0x40, 0x50, 0x60, 0xFF}},
        {"palette.png", RGBA_16_4444, Bytes{0x38, 0x12, 0x6F, 0x45}},
        {"palette.png", Alpha_8, std::nullopt},
        {"rgb.jpg", RGB_24_888, std::nullopt},
        {"cmyk.jpg", RGBA_32_8888, std::nullopt},
    };
    for (const auto& [file, format, expected] : cases)
    {
        EXPECT_EQ(Decode(file, format), expected) << file << " as format " << static_cast<int>(format);
    }
}

TEST_F(ImageLoaderTest, CopiesARectangleByThePitchAndExtendsItsEdges)
{
    content.Write("nine.gray", "\1\2\3\4\5\6\7\10\11");
    Convert("-size 3x3 -depth 8 gray:nine.gray -define png:color-type=0 -define png:bit-depth=8 nine.png");
    content.Write("nine.pvr", MakePvr("a\0\0\0\x08\0\0\0"s, 3, content.Read("nine.gray")));

    for (const char* file : {"nine.png", "nine.pvr"})
    {
        constexpr uint8_t o = untouched;
        Bytes pixels(15, o);
        const PixelBuffer target{pixels.data(), Alpha_8, 3, 3, 5};
        const auto loader = CreateImageLoader(file);
        ASSERT_TRUE(loader->Load());

        EXPECT_FALSE(CopyImageToPixels(*loader, 2, 1, 2, 2, target, 0, 0, false)) << "leaves the image";
        EXPECT_FALSE(CopyImageToPixels(*loader, 0, 0, 3, 3, target, 1, 0, false)) << "leaves the target";
        EXPECT_TRUE(CopyImageToPixels(*loader, 1, 1, 2, 2, target, 1, 0, true));
        EXPECT_EQ(pixels, (Bytes{5, 5, 6, o, o, 8, 8, 9, o, o, o, 8, 9, o, o})) << file;
    }
}

TEST_F(ImageLoaderTest, APvrFileGivesItsTopLevelInItsOwnFormatOnly)
{
    content.Write("dxt.pvr", MakePvr("\x07\0\0\0\0\0\0\0"s, 4, "toplevel" + std::string(200, 'm')));
    EXPECT_EQ(Decode("dxt.pvr", RGB_4_DXT1), (Bytes{'t', 'o', 'p', 'l', 'e', 'v', 'e', 'l'}));
    EXPECT_EQ(Decode("dxt.pvr", RGBA_32_8888), std::nullopt);

    const auto loader = CreateImageLoader("dxt.pvr");
    Bytes pixels(64);
    ASSERT_TRUE(loader->Load());
    EXPECT_FALSE(loader->CopyRows(0, 0, 4, 4, pixels.data(), RGB_4_DXT1, 2)) << "blocks cannot be padded";
}

TEST_F(ImageLoaderTest, ForgedFilesAreRefusedByName)
{
    const std::string rgba = "rgba\x08\x08\x08\x08";
    const std::pair<const char*, std::string> cases[] = {
        {"index.png", MakePalettePng(2, 1, "\0\x0F"s)},
        {"large.png", MakePalettePng(10'000, 10'000, "\0\x01"s)},
        {"huge.png", MakePalettePng(1'000'000, 1'000'000, "\0\x01"s)},
        {"short.pvr", MakePvr(rgba, 2, std::string(15, 'x'))},
        {"huge.pvr", MakePvr(rgba, 0x80000000, "1234")},
        {"meta.pvr", MakePvr(rgba, 1, "1234", UINT32_MAX)},
        {"format.pvr", MakePvr("\x04\0\0\0\0\0\0\0"s, 1, "1234")},
        {"swapped.pvr", "\x03RVP" + MakePvr(rgba, 1, "1234").substr(4)},
        {"text.jpg", "no picture"},
    };
    for (const auto& [file, bytes] : cases)
    {
        content.Write(file, bytes);
        EXPECT_FALSE(CreateImageLoader(file)->Load()) << file;
        EXPECT_TRUE(log.Contains("'"s + file + "'")) << file;
    }
    EXPECT_TRUE(log.Contains("ImageLoaderJPG: looks like a corrupted image"));
}

TEST_F(ImageLoaderTest, CutFilesFailAndCorruptedOnesDoNoHarm)
{
    for (const char* file : {"a.png", "a.jpg"})
    {
        Convert("-seed 1 -size 24x24 plasma: -depth 8 -strip "s + file);
        const std::string whole = content.Read(file);
        const auto loader = CreateImageLoader(file);

        for (size_t at = 0; at < whole.size() - 4; at += 7)
        {
            content.Write(file, whole.substr(0, at));
            EXPECT_FALSE(loader->Load()) << file << " cut at " << at;
            EXPECT_EQ(loader->GetNativeFormat(), None);

            // JPEG has no checksums, so this may still give a picture; the sanitizers are the judge.
            std::string corrupted = whole;
            corrupted[at] ^= 0x5A;
            content.Write(file, corrupted);
            Decode(file, RGBA_32_8888);
        }
        content.Write(file, whole);
        EXPECT_TRUE(loader->Load()) << "a loader starts over after a failure";
    }
    EXPECT_TRUE(log.Contains("ImageLoader: Failed to load corrupted Jpeg image."));
}

} // namespace
} // namespace QV::Testing
