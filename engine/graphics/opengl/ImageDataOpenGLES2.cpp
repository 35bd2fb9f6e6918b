#include "engine/graphics/opengl/ImageDataOpenGLES2.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/graphics/ImagePixels.h"
#include "engine/graphics/Renderer.h"
#include "engine/io/archives/ArchiveManager.h"
#include "engine/io/images/ImageLoader.h"

#include <GL/glew.h>

namespace QV
{
namespace
{

constexpr int RowAlignment = 4;

/// Fills the image data from the file that it is named after.
bool LoadOwnFile(ImageData& data)
{
    const auto loader = CreateImageLoader(data.GetName());
    int width = 0;
    int height = 0;
    if (!loader || !loader->GetSize(width, height))
        return false;

    if (width != data.GetWidth() || height != data.GetHeight())
    {
        QV_LOG_ERROR("Image '%s' is %d x %d instead of %d x %d.", data.GetName().c_str(), width, height,
                     data.GetWidth(), data.GetHeight());
        return false;
    }
    return loader->Load() && CopyImageToImageData(*loader, data);
}

/// DXT2 and DXT4 have the blocks of DXT3 and DXT5, which are all that OpenGL knows.
GLenum GetUploadFormat(TextureFormat format)
{
    if (format == TextureFormat::RGBA_8_44_DXT2)
        return GetGLFormat(TextureFormat::RGBA_8_44_DXT3);
    if (format == TextureFormat::RGBA_8_44_DXT4)
        return GetGLFormat(TextureFormat::RGBA_8_44_DXT5);
    return GetGLFormat(format);
}

} // namespace

bool ImageDataOpenGLES2::NeedsUpload() const
{
    return dirty && (storage == TextureStorage::Transient || storage == TextureStorage::Streaming);
}

void ImageDataOpenGLES2::Upload()
{
    Renderer* owner = GetRenderer();
    if (!owner || !owner->IsDeviceReady())
        return;

    if (!textureFilled)
        ReloadPixels();
    BindTexture(*owner);
    if (HasPixels() && (!textureFilled || NeedsUpload()))
        SendPixels();

    dirty = false;
    if (IsFromFile())
        FreePixels();
    reloadPending = false;
}

void ImageDataOpenGLES2::BindTexture(Renderer& owner)
{
    const bool isNew = !texture;
    if (isNew)
        texture.emplace(GLObject::Kind::Texture, owner);
    glBindTexture(GL_TEXTURE_2D, texture->GetName());
    owner.ForgetCurrentTexture();

    if (isNew)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void ImageDataOpenGLES2::SendPixels()
{
    const int w = GetTextureWidth();
    const int h = GetTextureHeight();
    const GLenum glFormat = GetUploadFormat(GetFormat());
    const GLenum glType = GetGLType(GetFormat());
    const auto bytes = static_cast<GLsizei>(GetPixelBytes());

    glPixelStorei(GL_UNPACK_ALIGNMENT, RowAlignment);
    if (IsCompressedFormat(GetFormat()))
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, glFormat, w, h, 0, bytes, GetPixels());
    else if (textureFilled)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, glFormat, glType, GetPixels());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), w, h, 0, glFormat, glType, GetPixels());
    textureFilled = true;
}

void ImageDataOpenGLES2::ReloadPixels()
{
    const bool wanted = !HasPixels() && reloadPending && IsFromFile();
    reloadPending = false;
    if (wanted && LoadOwnFile(*this))
        LoadAlphaCompanion();
}

void ImageDataOpenGLES2::LoadAlphaCompanion()
{
    const int dot = GetName().FindCodePoint('.');
    const ArchiveManager* archives = GetServices().archiveManager;
    if (dot == utf8string::NotFound || !archives)
        return;

    utf8string alphaName = GetName();
    alphaName.Insert(dot, "_alpha");
    if (!archives->ContainsFile(alphaName))
        return;

    auto companion = std::make_unique<ImageDataOpenGLES2>(
        GetRenderer(), ImageDataDescription{alphaName, GetWidth(), GetHeight(), GetTextureWidth(), GetTextureHeight(),
                                            GetFormat(), storage, false});
    if (LoadOwnFile(*companion))
        alphaCompanion = std::move(companion);
}

void ImageDataOpenGLES2::ReleaseTexture()
{
    // Without a file, main memory is the only place where the picture can wait.
    if (!IsFromFile() && Lock(Write))
        Unlock();

    reloadPending = true;
    texture.reset();
    textureFilled = false;
    if (Renderer* owner = GetRenderer())
        owner->ForgetCurrentTexture();
}

bool ImageDataOpenGLES2::OnLock(int flags)
{
    if (!HasPixels() && !textureFilled)
        ReloadPixels();
    if (!HasPixels())
    {
        AllocatePixels();
        ReadBackTexture();
    }
    if ((flags & Write) != 0)
        dirty = true;
    return true;
}

void ImageDataOpenGLES2::ReadBackTexture()
{
    Renderer* owner = GetRenderer();
    if (!owner || !owner->IsDeviceReady() || !textureFilled)
        return;

    BindTexture(*owner);
    glPixelStorei(GL_PACK_ALIGNMENT, RowAlignment);
    if (IsCompressedFormat(GetFormat()))
        glGetCompressedTexImage(GL_TEXTURE_2D, 0, GetPixels());
    else
        glGetTexImage(GL_TEXTURE_2D, 0, GetGLFormat(GetFormat()), GetGLType(GetFormat()), GetPixels());
}

} // namespace QV
