#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/opengl/Shader.h"

#include <optional>

namespace QV
{

class ImageDataOpenGLES2;

/// Draws through OpenGL in the manner of OpenGL ES 2: client-memory arrays, four built-in programs and no depth test.
///
/// It needs a compatibility context that is current on the calling thread from ResetDevice until Shutdown or
/// destruction, and takes the window from the services.
class RendererOpenGLES2 : public Renderer
{
public:
    ~RendererOpenGLES2() override;

    int Initialize() override;
    void ResetDevice() override;
    void Shutdown() override;
    /// Builds the programs anew and has every managed texture made again at its next use.
    void ReloadDeviceObjects();
    void Present() override;
    std::shared_ptr<ImageData> CaptureScreen() override;

    bool IsFormatSupported(TextureFormat format) const override;
    std::shared_ptr<iShaderObject> CreateVertexShader(const utf8string&) override { return nullptr; }
    std::shared_ptr<iShaderObject> CreatePixelShader(const utf8string&) override { return nullptr; }

    void UpdateProjection() override;
    void Clear(const Color& color, int flags) override;
    void CopyVertices(const RenderBatch& batch) override;
    void DrawBatch(const RenderBatch& batch) override;

protected:
    std::shared_ptr<ImageData> MakeImageData(const ImageDataDescription& description) override;
    std::shared_ptr<ImageData> MakeTargetImageData(const ImageDataDescription& description) override;

private:
    void LoadEntryPoints();
    void CreateBackBuffer();
    void CreateShaders();
    void ReleaseShaders();
    PointI GetScreenSize() const;

    void SetBlendMode(BlendMode mode);
    void SetTexture(ImageDataOpenGLES2& texture);
    bool SelectShader(const ImageDataOpenGLES2* texture);
    void DeselectShader();

    bool entryPointsLoaded = false;
    std::optional<BlendMode> blendMode;
    Matrix4x4 projection{};
    std::vector<Vertex> clientVertices; // Parallel to the shared vertex buffer.
    std::vector<std::unique_ptr<Shader>> shaders;
    const Shader* currentShader = nullptr;
};

} // namespace QV
