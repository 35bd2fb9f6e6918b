#include "engine/graphics/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/messages/Message.h"
#include "engine/core/messages/MessageId.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/script/LuaClass.h"

#include <algorithm>

namespace QV
{
namespace
{

constexpr int64_t EvictAfterMs = 500;
constexpr int MinVertexCount = 4;
/// What 16-bit indices can address.
constexpr int MaxVertexCount = 65536;

int GetLockFlags(bool discard)
{
    return discard ? Lockable::Write | Lockable::Discard : Lockable::Write;
}

ImageDataDescription Describe(const utf8string& name, TextureStorage storage, int width, int height,
                              TextureFormat format)
{
    ImageDataDescription description{name, width, height, width, height, format, storage};
    Renderer::AdjustTextureSize(format, description.textureWidth, description.textureHeight);
    return description;
}

std::shared_ptr<Image> MakeGridImage(const std::shared_ptr<ImageData>& data, int columns, int rows)
{
    const int64_t frameCount = std::clamp<int64_t>(int64_t{columns} * rows, 0, Image::MaxFrameCount);
    return data ? std::make_shared<Image>(data, static_cast<int>(frameCount), columns) : nullptr;
}

} // namespace

Renderer::Renderer() : lifetime(std::make_shared<char>()), mutex(Mutex::Create("Renderer"))
{
    SetLuaClass("Renderer");
}

Renderer::~Renderer()
{
    // Image data that dies with the members must not call back into them.
    lifetime.reset();
}

void Renderer::RegisterLuaClass(LuaState* state)
{
    LuaClass<Renderer, LuaObject>(state, "Renderer")
        .Setter("alwaysPad", &Renderer::SetAlwaysPad)
        .Setter("vertices", &Renderer::SetVertexCount)
        .Setter("zBuffer", &Renderer::SetZBuffer);
}

void Renderer::Shutdown()
{
    deviceReady = false;
    EvictAllTextures();
    FreeAllPixelMemory();

    SetRenderTarget(nullptr);
    targetBuffer.reset();
    vertexBuffer.reset();
    indexBuffer.reset();
    ForgetCurrentTexture();
}

void Renderer::OnMessage(const Message& message)
{
    const iGameWindow* window = GetServices().window;
    const bool modeChanged = message.id == MessageId::FullScreenChanged || message.id == MessageId::WindowResized;
    if (modeChanged || (message.id == MessageId::IconifiedChanged && window && window->IsFullScreen()))
        ResetDevice();
}

void Renderer::SetRenderTarget(const std::shared_ptr<iRenderTarget>& target)
{
    renderTarget = target;
    targetGraphics = target ? std::make_shared<Graphics>(this, target) : nullptr;
}

std::shared_ptr<ImageData> Renderer::RenderAndCapture(int renderMask)
{
    if (const std::shared_ptr<Graphics> graphics = targetGraphics; graphics && frameDrawer)
        frameDrawer(*graphics, renderMask);
    return CaptureScreen();
}

bool Renderer::IsSizeSupported(int width, int height) const
{
    return width > 0 && height > 0 && width <= maxTextureSize && height <= maxTextureSize;
}

void Renderer::AdjustTextureSize(TextureFormat format, int& width, int& /*height*/)
{
    constexpr int Alignment = 4;
    const int bits = GetBitsPerPixel(format);
    if (bits == 32)
        return;

    // Adding the remainder twice is not the nearest multiple (3 becomes 8), but it always reaches one.
    if (bits >= 8)
    {
        const int bytes = GetBytesPerPixel(format);
        const int rowBytes = width * bytes;
        width = (rowBytes + rowBytes % Alignment) / bytes;
    }
    width += width % Alignment;
}

std::shared_ptr<ImageData> Renderer::CreateImageData(const utf8string& name, TextureStorage storage, int width,
                                                     int height, TextureFormat format, bool managed)
{
    if (!IsSizeSupported(width, height))
        return nullptr;

    auto data = MakeImageData(Describe(name, storage, width, height, format));
    if (managed)
        RegisterImageData(data);
    return data;
}

std::shared_ptr<ImageData> Renderer::CreateImageDataUnmanaged(const utf8string& name, int width, int height,
                                                              TextureFormat format, bool managed)
{
    if (!IsSizeSupported(width, height))
        return nullptr;

    ImageDataDescription description = Describe(name, TextureStorage::Transient, width, height, format);
    description.canFreePixels = false;
    auto data = MakeTargetImageData(description);
    if (managed)
        RegisterImageData(data);
    return data;
}

std::shared_ptr<Image> Renderer::CreateImage(const utf8string& name, TextureStorage storage, int width, int height,
                                             TextureFormat format, int columns, int rows, bool managed)
{
    return MakeGridImage(CreateImageData(name, storage, width, height, format, managed), columns, rows);
}

std::shared_ptr<Image> Renderer::CreateImageUnmanaged(const utf8string& name, int width, int height,
                                                      TextureFormat format, int columns, int rows, bool managed)
{
    return MakeGridImage(CreateImageDataUnmanaged(name, width, height, format, managed), columns, rows);
}

void Renderer::RegisterImageData(const std::shared_ptr<ImageData>& data)
{
    const MutexLock lock(*mutex);
    managedImageData.push_back(data);
}

void Renderer::UnregisterImageData(const ImageData* data)
{
    if (data == currentTexture)
        ForgetCurrentTexture();

    const MutexLock lock(*mutex);
    std::erase_if(managedImageData, [data](const std::weak_ptr<ImageData>& entry) {
        return entry.expired() || entry.lock().get() == data;
    });
}

std::shared_ptr<ImageData> Renderer::FindManagedImageData(const utf8string& name) const
{
    const MutexLock lock(*mutex);
    for (const auto& entry : managedImageData)
    {
        if (auto data = entry.lock(); data && data->GetName() == name)
            return data;
    }
    return nullptr;
}

// By index, because an action may let image data die, which edits the list.
template <typename Action>
void Renderer::ForEachManagedImageData(Action action)
{
    const MutexLock lock(*mutex);
    for (size_t i = 0; i < managedImageData.size(); ++i)
    {
        if (const auto data = managedImageData[i].lock())
            action(*data);
    }
}

void Renderer::EvictUnusedTextures(int64_t now)
{
    clock = now;
    ForEachManagedImageData([now](ImageData& data) {
        if (data.GetLastUse() < now - EvictAfterMs)
            data.Evict();
    });
}

void Renderer::EvictAllTextures()
{
    ForEachManagedImageData([](ImageData& data) { data.Evict(); });
}

void Renderer::FreeAllPixelMemory()
{
    ForEachManagedImageData([](ImageData& data) { data.FreePixels(); });
}

void Renderer::ReleaseAllTextures()
{
    ForEachManagedImageData([](ImageData& data) { data.ReleaseTexture(); });
}

void Renderer::SetVertexCount(int count)
{
    vertexCount = std::clamp(count, MinVertexCount, MaxVertexCount);
    if (vertexCount != count)
        QV_LOG_WARNING("The renderer can't have %d vertices; using %d.", count, vertexCount);
}

void Renderer::CreateGeometryBuffers()
{
    // Six indices to the four vertices of a quad.
    vertexBuffer = std::make_unique<VertexBuffer>(vertexCount);
    indexBuffer = std::make_unique<IndexBuffer>(vertexCount * 3 / 2);
}

bool Renderer::LockVertexBuffer(bool discard)
{
    return vertexBuffer && vertexBuffer->Lock(GetLockFlags(discard));
}

bool Renderer::LockIndexBuffer(bool discard)
{
    return !indexBuffer || indexBuffer->Lock(GetLockFlags(discard));
}

bool Renderer::UnlockVertexBuffer()
{
    return vertexBuffer && vertexBuffer->Unlock();
}

bool Renderer::UnlockIndexBuffer()
{
    return indexBuffer && indexBuffer->Unlock();
}

} // namespace QV
