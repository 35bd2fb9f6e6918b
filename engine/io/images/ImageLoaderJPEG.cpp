#include "engine/io/images/ImageLoaderJPEG.h"

#include "engine/core/Log.h"
#include "engine/io/archives/ArchiveFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// libjpeg's headers need FILE declared first, and this order.
#include <jpeglib.h>

#include <jerror.h>

namespace QV
{
namespace
{

constexpr size_t samplesPerPixel = 3;
constexpr size_t bytesPerWrittenPixel = 4;
constexpr uint8_t opaque = 255;

/// Progressive files are decoded through buffers as large as the header claims.
constexpr long maxDecoderMemory = 512L << 20;

} // namespace

/// libjpeg's state and the RGB rows that it decodes.
/// An error leaves libjpeg by longjmp, so the functions that call setjmp keep all they own in members.
class ImageLoaderJPEG::Decoder
{
public:
    Decoder()
    {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = this;
        errors.error_exit = OnError;
        errors.emit_message = OnMessage;
    }

    ~Decoder() { jpeg_destroy_decompress(&jpeg); }

    bool ReadHeader(std::span<const uint8_t> bytes, Header& header)
    {
        if (setjmp(errorExit))
        {
            return false;
        }
        jpeg_create_decompress(&jpeg);
        jpeg.mem->max_memory_to_use = maxDecoderMemory;
        jpeg_mem_src(&jpeg, bytes.data(), bytes.size());
        jpeg_read_header(&jpeg, TRUE);
        header = {static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height), TextureFormat::RGB_24_888};
        return jpeg.out_color_space == JCS_RGB || jpeg.out_color_space == JCS_GRAYSCALE;
    }

    bool ReadPixels()
    {
        if (setjmp(errorExit))
        {
            return false;
        }
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        while (jpeg.output_scanline < jpeg.output_height)
        {
            // Row by row, so that a file that ends early never gets the memory that its header asks for.
            JSAMPROW row = rows.emplace_back(jpeg.output_width * samplesPerPixel).data();
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
        return true;
    }

    const uint8_t* GetPixel(int x, int y) const { return rows[y].data() + x * samplesPerPixel; }

private:
    [[noreturn]] static void OnError(j_common_ptr common)
    {
        std::longjmp(static_cast<Decoder*>(common->client_data)->errorExit, 1);
    }

    /// libjpeg only warns about pixel data that ends early, and would fill the rest of the picture with gray.
    static void OnMessage(j_common_ptr common, int)
    {
        if (common->err->msg_code == JWRN_HIT_MARKER)
        {
            OnError(common);
        }
    }

    jpeg_decompress_struct jpeg = {};
    jpeg_error_mgr errors = {};
    std::jmp_buf errorExit = {};
    std::vector<std::vector<uint8_t>> rows;
};

ImageLoaderJPEG::ImageLoaderJPEG(const utf8string& name) : ImageLoader(name) {}

ImageLoaderJPEG::~ImageLoaderJPEG() = default;

bool ImageLoaderJPEG::ReadHeader(ArchiveFile& source, Header& result)
{
    decoder = std::make_unique<Decoder>();
    if (!decoder->ReadHeader(source.LoadBytes(), result))
    {
        QV_LOG_ERROR("ImageLoaderJPG: looks like a corrupted image");
        return false;
    }
    return true;
}

bool ImageLoaderJPEG::Decode()
{
    if (!decoder->ReadPixels())
    {
        QV_LOG_ERROR("ImageLoader: Failed to load corrupted Jpeg image.");
        return false;
    }
    return true;
}

void ImageLoaderJPEG::ReleaseDecoder()
{
    decoder.reset();
}

bool ImageLoaderJPEG::WriteRows(const Region& region, const Rows& rows) const
{
    if (rows.format != TextureFormat::RGBA_32_8888 && rows.format != TextureFormat::RGBX_32_8888)
    {
        return false;
    }
    for (int row = 0; row < region.h; ++row)
    {
        const uint8_t* in = decoder->GetPixel(region.x, region.y + row);
        uint8_t* out = rows.first + row * rows.pitch;
        for (int column = 0; column < region.w; ++column, in += samplesPerPixel, out += bytesPerWrittenPixel)
        {
            std::memcpy(out, in, samplesPerPixel);
            out[samplesPerPixel] = opaque;
        }
    }
    return true;
}

} // namespace QV
