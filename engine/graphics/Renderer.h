#pragma once

#include "engine/core/Mutex.h"
#include "engine/core/geometry/Point.h"
#include "engine/core/messages/iMessageListener.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/RenderBatch.h"
#include "engine/script/LuaObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace QV
{

class Graphics;
class Image;
class iRenderTarget;

/// The drawing back end, as far as it does not depend on the graphics API: the back buffer and its drawing context,
/// the shared geometry buffers and the list of managed image data.
///
/// Start-up is Setup, Initialize, and ResetDevice once the window exists. Shut it down or destroy it before the window.
class Renderer : public LuaObject, public iMessageListener
{
public:
    /// Draws one whole frame (Begin to End) of the nodes that the render mask admits.
    using FrameDrawer = std::function<void(Graphics& graphics, int renderMask)>;

    static constexpr int ClearColorBuffer = 1;
    static constexpr int ClearDepthBuffer = 2;

    Renderer();
    ~Renderer() override;

    static void RegisterLuaClass(LuaState* state);

    /// 0 on success.
    virtual int Initialize() = 0;
    /// Makes the device objects anew, among them the back buffer's drawing context.
    virtual void ResetDevice() = 0;
    virtual void Shutdown();
    bool IsDeviceReady() const { return deviceReady; }
    void OnMessage(const Message& message) override;

    /// The context on the back buffer; empty without a device. Ask every frame: a device reset replaces it.
    const std::shared_ptr<Graphics>& GetTargetGraphics() const { return targetGraphics; }
    const std::shared_ptr<iRenderTarget>& GetRenderTarget() const { return renderTarget; }
    virtual void Present() = 0;

    /// What has been drawn and not yet presented, as RGBA rows from the top.
    virtual std::shared_ptr<ImageData> CaptureScreen() = 0;
    /// Has the frame drawer draw a frame with that mask, and captures it.
    std::shared_ptr<ImageData> RenderAndCapture(int renderMask);
    void SetFrameDrawer(FrameDrawer drawer) { frameDrawer = std::move(drawer); }

    virtual bool IsFormatSupported(TextureFormat format) const = 0;
    bool IsSizeSupported(int width, int height) const;
    /// Widens rows of less than 32 bits a pixel to whole 4-byte units.
    static void AdjustTextureSize(TextureFormat format, int& width, int& height);

    /// All four give nothing for a size that is not supported. Managed image data can be found by name and takes
    /// part in the walks below. The "unmanaged" forms make images that can be drawn into.
    std::shared_ptr<ImageData> CreateImageData(const utf8string& name, TextureStorage storage, int width, int height,
                                               TextureFormat format, bool managed = true);
    std::shared_ptr<ImageData> CreateImageDataUnmanaged(const utf8string& name, int width, int height,
                                                        TextureFormat format, bool managed = false);
    std::shared_ptr<Image> CreateImage(const utf8string& name, TextureStorage storage, int width, int height,
                                       TextureFormat format, int columns = 1, int rows = 1, bool managed = true);
    std::shared_ptr<Image> CreateImageUnmanaged(const utf8string& name, int width, int height, TextureFormat format,
                                                int columns = 1, int rows = 1, bool managed = false);

    /// Empty when the back end cannot make shaders from files.
    virtual std::shared_ptr<iShaderObject> CreateVertexShader(const utf8string& file) = 0;
    virtual std::shared_ptr<iShaderObject> CreatePixelShader(const utf8string& file) = 0;

    void RegisterImageData(const std::shared_ptr<ImageData>& data);
    void UnregisterImageData(const ImageData* data);
    std::shared_ptr<ImageData> FindManagedImageData(const utf8string& name) const;
    /// Sets the clock (ms) and offers the textures not drawn for more than half a second for eviction.
    void EvictUnusedTextures(int64_t now);
    void EvictAllTextures();
    void FreeAllPixelMemory();
    void ReleaseAllTextures();
    int64_t GetClock() const { return clock; }

    /// The capacity of the shared vertex buffer from the next device reset on.
    void SetVertexCount(int count);
    void SetAlwaysPad(bool value) { alwaysPad = value; }
    void SetZBuffer(bool value) { zBuffer = value; }
    /// The factors by which nodes with aspect-ratio correction are scaled.
    PointF GetAspectScale() const { return aspectScale; }

    // The rest serves drawing contexts and image data.

    VertexBuffer* GetVertexBuffer() const { return vertexBuffer.get(); }
    IndexBuffer* GetIndexBuffer() const { return indexBuffer.get(); }
    bool LockVertexBuffer(bool discard);
    bool LockIndexBuffer(bool discard);
    bool UnlockVertexBuffer();
    bool UnlockIndexBuffer();

    void SetTargetBuffer(const std::shared_ptr<iRenderTarget>& target) { targetBuffer = target; }
    /// Prepares the target buffer for a pass in its pixels. The back buffer is cleared; an image keeps its picture.
    virtual void UpdateProjection() = 0;
    virtual void Clear(const Color& color, int flags) = 0;
    /// Must follow the writing of a batch's vertices.
    virtual void CopyVertices(const RenderBatch& batch) = 0;
    virtual void DrawBatch(const RenderBatch& batch) = 0;
    /// The batches drawn so far, each of them one draw call.
    uint64_t GetDrawCallCount() const { return drawCallCount; }

    /// A texture was bound or deleted behind the renderer's back.
    void ForgetCurrentTexture() { currentTexture = nullptr; }
    /// Expires with the renderer.
    std::weak_ptr<const void> GetLifetime() const { return lifetime; }

protected:
    virtual std::shared_ptr<ImageData> MakeImageData(const ImageDataDescription& description) = 0;
    virtual std::shared_ptr<ImageData> MakeTargetImageData(const ImageDataDescription& description) = 0;

    void SetRenderTarget(const std::shared_ptr<iRenderTarget>& target);
    void CreateGeometryBuffers();

    bool deviceReady = false;
    bool zBuffer = false;
    int maxTextureSize = 4096;
    uint64_t drawCallCount = 0;
    utf8string versionText;
    std::shared_ptr<iRenderTarget> targetBuffer;
    const ImageData* currentTexture = nullptr; ///< Only compared; cleared when that image data dies.

private:
    template <typename Action>
    void ForEachManagedImageData(Action action);

    std::shared_ptr<const void> lifetime;
    bool alwaysPad = false;
    int vertexCount = 40000;
    int64_t clock = 0;
    PointF aspectScale{1, 1};
    FrameDrawer frameDrawer;

    std::unique_ptr<Mutex> mutex; // Guards managedImageData.
    std::vector<std::weak_ptr<ImageData>> managedImageData;

    std::unique_ptr<VertexBuffer> vertexBuffer;
    std::unique_ptr<IndexBuffer> indexBuffer;
    std::shared_ptr<iRenderTarget> renderTarget;
    std::shared_ptr<Graphics> targetGraphics;
};

} // namespace QV
