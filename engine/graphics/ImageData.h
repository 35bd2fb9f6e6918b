#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/Lockable.h"
#include "engine/core/text/utf8string.h"
#include "engine/io/images/TextureFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QV
{

class Renderer;

/// How an image data keeps its pixels in main memory.
enum class TextureStorage
{
    None,      ///< The texture holds the only copy; locking reads it back.
    Transient, ///< Uploaded again after every change; may be freed once uploaded.
    Static,    ///< Kept, but uploaded only once.
    Streaming, ///< Kept, and uploaded again after every change.
};

/// What an image data is made from.
struct ImageDataDescription
{
    utf8string name;
    int width = 0;
    int height = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    TextureFormat format{};
    TextureStorage storage = TextureStorage::Transient;
    bool canFreePixels = true;
};

/// A pixel buffer and the texture made from it; a renderer's subclass supplies the texture.
///
/// Read or write the pixels between Lock and Unlock: a write lock is what makes a change reach the screen. Rows lie
/// GetPitch bytes apart. An image data may outlive its renderer.
class ImageData : public Lockable, public BaseObject
{
public:
    ImageData(Renderer* renderer, const ImageDataDescription& description);
    ~ImageData() override;
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    const utf8string& GetName() const { return name; }
    TextureFormat GetFormat() const { return format; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    /// The allocated size: at least the image's.
    int GetTextureWidth() const { return textureWidth; }
    int GetTextureHeight() const { return textureHeight; }
    bool HasAlpha() const { return hasAlpha; }
    int GetBytesPerPixel() const;
    int GetPitch() const { return pitch; }
    /// The bytes that follow that many pixels in a row.
    int GetRowPadding(int pixelCount) const;
    /// Null once the renderer is gone.
    Renderer* GetRenderer() const;

    bool HasPixels() const { return !pixels.empty(); }
    /// Null without pixel memory.
    uint8_t* GetPixels() { return HasPixels() ? pixels.data() : nullptr; }
    const uint8_t* GetPixels() const { return HasPixels() ? pixels.data() : nullptr; }
    size_t GetPixelBytes() const { return pixels.size(); }
    size_t ComputePixelBytes() const;
    /// New pixel memory, filled with zeros.
    void AllocatePixels();
    /// Frees transient pixel memory. The picture lives on in the texture or in its file.
    void FreePixels();
    /// Zeroes the image and, where there is room, the row and column beyond it that filtering reaches.
    void Clear();

    /// The name is the path of a file from which the pixels can be read again.
    bool IsFromFile() const { return fromFile; }
    void SetFromFile(bool value) { fromFile = value; }
    void SetReloadPending(bool pending) { reloadPending = pending; }

    /// Stamps the image data with the renderer's clock.
    void Touch();
    int64_t GetLastUse() const { return lastUse; }

    /// Brings the texture up to date now rather than at the next draw.
    virtual void Upload() = 0;
    /// Reads the file again when the pixels were freed and are needed.
    virtual void ReloadPixels() = 0;
    /// Deletes the texture; the next draw makes it anew.
    virtual void ReleaseTexture() = 0;
    /// Not drawn for a while: a back end that manages video memory itself may drop the texture.
    virtual void Evict() {}

protected:
    TextureStorage storage;
    bool dirty = true; ///< The pixel memory changed since the last upload.
    bool reloadPending = false;

private:
    Renderer* renderer;
    std::weak_ptr<const void> rendererLifetime;
    utf8string name;
    TextureFormat format;
    int width;
    int height;
    int textureWidth;
    int textureHeight;
    int pitch = 0;
    bool hasAlpha;
    bool canFreePixels;
    bool fromFile = false;
    int64_t lastUse = 0;
    std::vector<uint8_t> pixels;
};

} // namespace QV
