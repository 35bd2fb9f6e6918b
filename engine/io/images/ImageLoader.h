#pragma once

#include "engine/core/text/utf8string.h"
#include "engine/io/images/TextureFormat.h"

#include <cstdint>
#include <memory>

namespace QV
{

class ArchiveFile;

/// Reads one image file in steps: Preload (the header), Load (the pixels), CopyRows, Unload. A step runs the earlier
/// ones when it has to, and everything may start over after Unload. A file that is missing or damaged is logged by
/// name and answers false.
class ImageLoader
{
public:
    explicit ImageLoader(const utf8string& name);
    virtual ~ImageLoader();

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    const utf8string& GetName() const { return name; }
    bool IsSameSource(const ImageLoader& other) const { return name == other.name; }

    bool Preload();
    bool Load();
    void Unload();

    /// Preloads; false when that fails.
    bool GetSize(int& width, int& height);

    /// The format of the file's own pixels; None until preloaded, and for a layout that no format matches.
    TextureFormat GetNativeFormat() const;

    /// The format to give the destination when `requested` is wanted; None until preloaded.
    /// A JPEG answers RGB_24_888 but is only ever written as 32-bit pixels: use RGBX_32_8888 for it.
    TextureFormat GetDeliveredFormat(TextureFormat requested) const;

    /// Writes the w x h rectangle at (x, y) of the loaded image as `format`, stepping over `rowPadding` bytes after
    /// each row. False when the image is not loaded, the rectangle leaves it or the conversion does not exist.
    bool CopyRows(int x, int y, int w, int h, uint8_t* destination, TextureFormat format, int rowPadding) const;

protected:
    struct Header
    {
        int width = 0;
        int height = 0;
        TextureFormat format = TextureFormat::None;
    };

    struct Region
    {
        int x, y, w, h;
    };

    struct Rows
    {
        uint8_t* first;
        int64_t pitch;
        TextureFormat format;
    };

    const Header& GetHeader() const { return header; }

    /// `source` stays open until ReleaseDecoder.
    virtual bool ReadHeader(ArchiveFile& source, Header& result) = 0;
    virtual bool Decode() = 0;
    virtual void ReleaseDecoder() = 0;

    /// `region` lies inside the decoded image.
    virtual bool WriteRows(const Region& region, const Rows& rows) const = 0;

    /// Whether the loader writes the format that it is asked for rather than its own.
    virtual bool ConvertsOnRequest() const { return false; }

private:
    enum class Stage
    {
        Unloaded,
        Preloaded,
        Loaded,
    };

    bool Fail(const char* reason);

    utf8string name;
    std::shared_ptr<ArchiveFile> file;
    Header header;
    Stage stage = Stage::Unloaded;
};

/// The loader for the path's extension ("png", "jpg", "jpeg", "pvr" or "lzma", in any case); null for any other.
std::unique_ptr<ImageLoader> CreateImageLoader(const utf8string& path);

} // namespace QV
