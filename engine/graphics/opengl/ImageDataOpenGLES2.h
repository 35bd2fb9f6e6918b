#pragma once

#include "engine/graphics/ImageData.h"
#include "engine/graphics/opengl/GLObject.h"

#include <optional>

namespace QV
{

/// Image data with an OpenGL texture, which is made at the first upload.
///
/// An image from a file gives up its pixel memory once it is uploaded, and reads the file again when its texture was
/// released. That reload also picks up an alpha companion: "table_alpha.png" beside "table.png", whose red channel
/// is drawn as the alpha.
class ImageDataOpenGLES2 : public ImageData
{
public:
    using ImageData::ImageData;

    /// Leaves the texture bound on the active unit.
    void Upload() override;
    void ReloadPixels() override;
    void ReleaseTexture() override;

    /// Whether the texture lags behind the pixel memory.
    bool NeedsUpload() const;
    ImageDataOpenGLES2* GetAlphaCompanion() const { return alphaCompanion.get(); }
    /// 0 before the first upload.
    unsigned GetTextureName() const { return texture ? texture->GetName() : 0; }

protected:
    bool OnLock(int flags) override;

    /// Replaces the pixel memory's contents by the texture's.
    void ReadBackTexture();

private:
    void BindTexture(Renderer& owner);
    void SendPixels();
    void LoadAlphaCompanion();

    std::optional<GLObject> texture;
    bool textureFilled = false;
    std::unique_ptr<ImageDataOpenGLES2> alphaCompanion;
};

} // namespace QV
