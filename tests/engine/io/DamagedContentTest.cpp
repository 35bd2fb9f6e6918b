#include "engine/io/archives/ArchiveFile.h"
#include "engine/io/images/ImageLoader.h"
#include "tests/engine/io/support/Command.h"
#include "tests/engine/io/support/ImageFiles.h"
#include "tests/engine/io/support/IoTest.h"
#include "tests/engine/platform/support/Damage.h"
#include "tools/packer/ArchiveWriter.h"

namespace QV::Testing
{
namespace
{

using namespace std::string_literals;

class DamagedContentTest : public IoTest
{
protected:
    std::string MakePicture(const std::string& options)
    {
        return RunCommand(content.Path(), "convert -seed 1 -size 17x9 plasma: -depth 8 -strip " + options + ":-");
    }

    void DecodeDamagedCopies(const char* name, const std::vector<std::string>& samples)
    {
        ReadDamagedCopies(samples, FileKind::Binary, [&](const std::string& bytes) {
            content.Write(name, bytes);
            const auto loader = CreateImageLoader(name);
            const bool loaded = loader->Load();
            if (loaded)
                CopyLastPixels(*loader);

            const std::string log = TakeLog();
            EXPECT_TRUE(loaded || log.find(name) != log.npos) << "refused without a word";
            return loaded;
        });
    }

    /// The corner that lies furthest into the decoded data; the whole picture unless it claims to have grown.
    static void CopyLastPixels(ImageLoader& loader)
    {
        constexpr int maxSide = 32;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(loader.GetSize(width, height));
        const int w = std::min(width, maxSide);
        const int h = std::min(height, maxSide);

        for (const TextureFormat format : {loader.GetNativeFormat(), TextureFormat::RGBA_32_8888})
        {
            std::vector<uint8_t> pixels(GetImageBytes(format, w, h));
            loader.CopyRows(width - w, height - h, w, h, pixels.data(), format, 0);
        }
    }
};

TEST_F(DamagedContentTest, Archive)
{
    Packer::ArchiveWriter writer;
    const std::string text = "a guest is waiting, " + std::string(200, 'z') + " and a guest is served";
    writer.AddFile("raw", "as it is", StorageMethod::Raw);
    writer.AddFile("a/brotli", text, StorageMethod::Brotli);
    writer.AddFile("a/b/lzma", text, StorageMethod::Lzma);
    writer.AddFile("c/zlib", text, StorageMethod::Zlib);
    archives.Unmount("content");
    archives.Unmount("root");

    ReadDamagedCopies({writer.Build()}, FileKind::Binary, [&](const std::string& bytes) {
        TakeLog();
        if (!archives.Mount("package", content.Write("main.dat", bytes)))
        {
            EXPECT_THAT(TakeLog(), testing::HasSubstr("main.dat"));
            return false;
        }

        std::vector<utf8string> paths;
        archives.ListFiles("", paths, true);
        for (const utf8string& path : paths)
        {
            if (const auto file = archives.OpenFile(path))
            {
                EXPECT_EQ(file->LoadBytes().size(), file->GetSize());
            }
        }
        return !paths.empty();
    });
}

TEST_F(DamagedContentTest, Png)
{
    DecodeDamagedCopies("a.png", {MakePicture("-alpha set -channel A -fx i/w PNG32"),
                                  MakePicture("-interlace PNG PNG24"), MakePicture("-colorspace Gray PNG"),
                                  MakePicture("PNG8"), MakePalettePng(2, 2, "\0\x01\0\x10"s)});
}

TEST_F(DamagedContentTest, Jpeg)
{
    DecodeDamagedCopies("a.jpg", {MakePicture("-sampling-factor 2x2 JPEG"), MakePicture("-interlace JPEG JPEG"),
                                  MakePicture("-colorspace Gray JPEG")});
}

TEST_F(DamagedContentTest, Pvr)
{
    const std::string pixels(256, 'x');
    DecodeDamagedCopies("a.pvr", {MakePvr("rgba\x08\x08\x08\x08", 8, pixels), MakePvr("a\0\0\0\x08\0\0\0"s, 3, pixels),
                                  MakePvr("\x07\0\0\0\0\0\0\0"s, 4, pixels)});
}

} // namespace
} // namespace QV::Testing
