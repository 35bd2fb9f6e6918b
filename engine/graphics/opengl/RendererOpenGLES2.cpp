#include "engine/graphics/opengl/RendererOpenGLES2.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/graphics/opengl/BufferOpenGL.h"
#include "engine/graphics/opengl/ImageDataBufferOpenGLES2.h"
#include "engine/graphics/opengl/ShaderSources.h"

#include <GL/glew.h>

#include <algorithm>

namespace QV
{
namespace
{

struct BlendFactors
{
    GLenum source;
    GLenum destination;
};

/// In the order of BlendMode. "buffer" has none of its own.
constexpr std::array<BlendFactors, 9> BlendTable = {{
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, // blend
    {GL_SRC_ALPHA, GL_ONE},                 // additive
    {GL_ONE, GL_ONE},                       // additive_ignorealpha
    {GL_DST_COLOR, GL_ZERO},                // multiply
    {GL_ONE, GL_ZERO},                      // copy
    {GL_ONE, GL_ZERO},                      // copy_color
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, // maxalpha
    {GL_ZERO, GL_ZERO},                     // copyalpha
    {GL_ONE_MINUS_DST_COLOR, GL_ONE},       // screen
}};

/// Maps pixels to clip space. OpenGL shows a window's first row at the bottom, while a texture's first row is the
/// top of its picture.
Matrix4x4 MakeProjection(const PointI& size, bool toWindow)
{
    constexpr float Near = -1;
    constexpr float Far = 100;
    const float ySign = toWindow ? -1.0f : 1.0f;

    Matrix4x4 matrix{};
    matrix[0] = 2 / static_cast<float>(size.x);
    matrix[5] = ySign * 2 / static_cast<float>(size.y);
    matrix[10] = -2 / (Far - Near);
    matrix[12] = -1;
    matrix[13] = -ySign;
    matrix[14] = -(Far + Near) / (Far - Near);
    matrix[15] = 1;
    return matrix;
}

ShaderKind ChooseShader(const ImageDataOpenGLES2* texture)
{
    if (!texture)
        return ShaderKind::VertexColored;
    if (texture->GetAlphaCompanion())
        return ShaderKind::TexturedAndAlpha;
    return IsAlphaOnlyFormat(texture->GetFormat()) ? ShaderKind::AlphaTextured : ShaderKind::Textured;
}

std::array<uint8_t, 4> ToRGBA(uint32_t argb)
{
    return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
            static_cast<uint8_t>(argb >> 24)};
}

void FlipRows(ImageData& data)
{
    const ptrdiff_t pitch = data.GetPitch();
    uint8_t* top = data.GetPixels();
    uint8_t* bottom = top + (data.GetHeight() - 1) * pitch;
    for (; top < bottom; top += pitch, bottom -= pitch)
        std::swap_ranges(top, top + pitch, bottom);
}

const char* ToText(const GLubyte* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

RendererOpenGLES2::~RendererOpenGLES2()
{
    ReleaseShaders();
}

int RendererOpenGLES2::Initialize()
{
    QV_LOG(">>>> OpenGL ES 2.0 Renderer used");
    LoadEntryPoints();
    QV_LOG(">> Rendered loaded with Version: %s", versionText.c_str());
    return 0;
}

void RendererOpenGLES2::LoadEntryPoints()
{
    if (const GLenum error = glewInit(); error != GLEW_OK)
        QV_LOG("GLEW Init Error: %s", ToText(glewGetErrorString(error)));

    versionText = ToText(glGetString(GL_VERSION));
    entryPointsLoaded = !versionText.empty() && GLEW_VERSION_2_0 && glBindFramebuffer;
}

void RendererOpenGLES2::ResetDevice()
{
    // Initialize may have run before the window had a context.
    if (!entryPointsLoaded)
        LoadEntryPoints();
    if (!entryPointsLoaded)
    {
        QV_LOG_ERROR("Nothing can be drawn without OpenGL 2 and framebuffer objects.");
        return;
    }

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    blendMode.reset();
    SetBlendMode(BlendMode::Blend);
    ForgetCurrentTexture();

    CreateBackBuffer();
    CreateShaders();
    CreateGeometryBuffers();
    clientVertices.assign(static_cast<size_t>(GetVertexBuffer()->GetCapacity()), Vertex{});
    deviceReady = true;
}

void RendererOpenGLES2::CreateBackBuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const iGameWindow* window = GetServices().window;
    SetRenderTarget(std::make_shared<BufferOpenGL>(static_cast<GLuint>(framebuffer), window ? window->GetWidth() : 0,
                                                   window ? window->GetHeight() : 0));
    SetTargetBuffer(GetRenderTarget());
}

void RendererOpenGLES2::CreateShaders()
{
    ReleaseShaders();
    for (const ShaderSource& source : ShaderSources)
    {
        shaders.push_back(std::make_unique<Shader>(source.vertex, source.fragment));
        shaders.back()->BindLocations();
    }
}

void RendererOpenGLES2::ReleaseShaders()
{
    DeselectShader();
    // A program that is in use is not deleted.
    if (!shaders.empty())
        glUseProgram(0);
    shaders.clear();
}

void RendererOpenGLES2::Shutdown()
{
    ReleaseShaders();
    Renderer::Shutdown();
}

void RendererOpenGLES2::ReloadDeviceObjects()
{
    if (!deviceReady)
        return;
    CreateShaders();
    ReleaseAllTextures();
}

void RendererOpenGLES2::Present()
{
    if (iGameWindow* window = GetServices().window)
        window->SwapAndPoll();
}

// A minimised window reports no pixels at all.
PointI RendererOpenGLES2::GetScreenSize() const
{
    const iGameWindow* window = GetServices().window;
    return {std::max(1, window ? window->GetClientWidth() : 0), std::max(1, window ? window->GetClientHeight() : 0)};
}

std::shared_ptr<ImageData> RendererOpenGLES2::CaptureScreen()
{
    if (!deviceReady)
        return nullptr;

    const auto [width, height] = GetScreenSize();
    auto capture = MakeImageData(
        {"screenshot", width, height, width, height, TextureFormat::RGBA_32_8888, TextureStorage::Static, false});
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, capture->GetPixels());
    FlipRows(*capture);

    // Blending leaves a window's alpha channel below 1 in places, although the screen is opaque.
    for (size_t alpha = 3; alpha < capture->GetPixelBytes(); alpha += 4)
        capture->GetPixels()[alpha] = 255;
    return capture;
}

bool RendererOpenGLES2::IsFormatSupported(TextureFormat format) const
{
    using enum TextureFormat;
    return format == RGBA_8_44_DXT2 || format == RGBA_8_44_DXT4 || (format != RGB_24_888 && GetGLFormat(format) != 0);
}

std::shared_ptr<ImageData> RendererOpenGLES2::MakeImageData(const ImageDataDescription& description)
{
    return std::make_shared<ImageDataOpenGLES2>(this, description);
}

std::shared_ptr<ImageData> RendererOpenGLES2::MakeTargetImageData(const ImageDataDescription& description)
{
    return std::make_shared<ImageDataBufferOpenGLES2>(this, description);
}

void RendererOpenGLES2::UpdateProjection()
{
    const bool toWindow = !targetBuffer || !dynamic_cast<const ImageData*>(targetBuffer.get());
    const PointI size = toWindow ? GetScreenSize() : PointI(targetBuffer->GetWidth(), targetBuffer->GetHeight());

    glViewport(0, 0, size.x, size.y);
    projection = MakeProjection(size, toWindow);
    // A program receives the matrix when it is selected.
    DeselectShader();
    if (toWindow)
        Clear(Color::Black, ClearColorBuffer);
}

void RendererOpenGLES2::Clear(const Color& color, int flags)
{
    const GLbitfield mask = ((flags & ClearColorBuffer) != 0 ? GL_COLOR_BUFFER_BIT : 0) |
                            ((flags & ClearDepthBuffer) != 0 && zBuffer ? GL_DEPTH_BUFFER_BIT : 0);
    if (mask == 0)
        return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(mask);
}

void RendererOpenGLES2::CopyVertices(const RenderBatch& batch)
{
    const BatchVertex* source = batch.GetVertices();
    if (!source)
        return;
    std::transform(source, source + batch.vertexCount, clientVertices.begin() + batch.firstVertex,
                   [](const BatchVertex& from) {
                       return Vertex{from.x, from.y, ToRGBA(from.color), from.u, from.v};
                   });
}

void RendererOpenGLES2::DrawBatch(const RenderBatch& batch)
{
    if (batch.kind == BatchKind::Clear)
    {
        Clear(batch.clearColor, ClearColorBuffer);
        return;
    }

    // All image data that this renderer is handed came from its own MakeImageData.
    auto* texture = static_cast<ImageDataOpenGLES2*>(batch.texture.get());
    SetBlendMode(batch.blendMode);
    if (texture)
        SetTexture(*texture);
    if (!SelectShader(texture))
        return;

    ++drawCallCount;
    const bool isList = batch.primitive == Primitive::List;
    const bool isStrip = batch.primitive == Primitive::Strip;
    if (batch.kind == BatchKind::Lines)
        glDrawArrays(isList ? GL_LINES : GL_LINE_STRIP, batch.firstVertex, batch.vertexCount);
    else if (!isList)
        glDrawArrays(isStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN, batch.firstVertex, batch.vertexCount);
    else if (batch.indexCount > 0)
    {
        // Knowing the range spares the driver a scan of the indices.
        const auto first = static_cast<GLuint>(batch.firstVertex);
        glDrawRangeElements(GL_TRIANGLES, first, first + static_cast<GLuint>(batch.vertexCount) - 1, batch.indexCount,
                            GL_UNSIGNED_SHORT, batch.GetIndices());
    }
}

void RendererOpenGLES2::SetBlendMode(BlendMode mode)
{
    const auto index = static_cast<size_t>(mode);
    if (mode == blendMode || index >= BlendTable.size())
        return;
    glBlendFunc(BlendTable[index].source, BlendTable[index].destination);
    blendMode = mode;
}

void RendererOpenGLES2::SetTexture(ImageDataOpenGLES2& texture)
{
    if (&texture != currentTexture || texture.NeedsUpload())
    {
        texture.Upload();
        if (ImageDataOpenGLES2* companion = texture.GetAlphaCompanion())
        {
            glActiveTexture(GL_TEXTURE1);
            companion->Upload();
            glActiveTexture(GL_TEXTURE0);
        }
    }
    texture.Touch();
    currentTexture = &texture;
}

bool RendererOpenGLES2::SelectShader(const ImageDataOpenGLES2* texture)
{
    const auto index = static_cast<size_t>(ChooseShader(texture));
    if (index >= shaders.size() || !shaders[index]->IsReady())
        return false;

    if (shaders[index].get() != currentShader)
    {
        DeselectShader();
        currentShader = shaders[index].get();
        currentShader->Activate(projection, clientVertices.data());
    }
    return true;
}

void RendererOpenGLES2::DeselectShader()
{
    if (currentShader)
        currentShader->Deactivate();
    currentShader = nullptr;
}

} // namespace QV
