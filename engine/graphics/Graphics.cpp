// Passes, batches and the stacks of inherited state. GraphicsDrawing.cpp turns shapes into geometry.

#include "engine/graphics/Graphics.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/iRenderTarget.h"

#include <algorithm>
#include <cmath>

namespace QV
{
namespace
{

using Flag = eGraphicsSettingsFlag;

constexpr float MinRootWidth = 2427;
/// The root region reaches this far beyond the screen, so that hardly anything has to be cut against it.
constexpr float RootClipMargin = 1024;

/// The passes of all contexts that are open. The outermost one empties the shared buffers.
int openPasses = 0;

float RoundHalfDown(float value)
{
    return std::ceil(value - 0.5f);
}

} // namespace

Graphics::Graphics(Renderer* renderer, std::shared_ptr<iRenderTarget> target)
    : renderer(renderer), target(std::move(target)), clipStack(1)
{
    if (!this->target)
        QV_LOG_ERROR("No rendertarget given.");
}

Graphics::~Graphics()
{
    if (inPass)
        --openPasses;
}

bool Graphics::Begin()
{
    if (!renderer || inPass || (openPasses == 0 && !LockBuffers()))
        return false;

    inPass = true;
    ++openPasses;
    UpdateRootRegion();
    return true;
}

bool Graphics::End()
{
    if (!inPass)
        return false;

    if (target && target->IsValid())
        RenderPass();
    batches.clear();

    inPass = false;
    if (--openPasses == 0)
    {
        UnlockBuffers();
        renderer->SetTargetBuffer(renderer->GetRenderTarget());
    }
    return renderer->IsDeviceReady();
}

bool Graphics::LockBuffers()
{
    if (!renderer->LockVertexBuffer(true))
        return false;
    if (renderer->LockIndexBuffer(true))
        return true;
    renderer->UnlockVertexBuffer();
    return false;
}

void Graphics::UnlockBuffers()
{
    renderer->UnlockVertexBuffer();
    renderer->UnlockIndexBuffer();
}

void Graphics::UpdateRootRegion()
{
    float width = std::max(MinRootWidth, target ? static_cast<float>(target->GetWidth()) : 0);
    float height = target ? static_cast<float>(target->GetHeight()) : 0;
    float viewScale = 1;
    if (const iGameWindow* window = GetServices().window)
    {
        width = std::max({width, static_cast<float>(window->GetClientWidth()), window->GetUnitWidth()});
        height = std::max({height, static_cast<float>(window->GetClientHeight()), window->GetUnitHeight()});
        // A scale below 1 must not shrink the area below the pixels that the target has.
        viewScale = std::max(1.0f, window->GetPixelsPerUnit());
    }

    visibleRect = {0, 0, width * viewScale, height * viewScale};
    clipStack.front().SetShapeRect(
        {-RootClipMargin, -RootClipMargin, width + 2 * RootClipMargin, height + 2 * RootClipMargin});
}

// A pass without batches is rendered too: the back buffer would otherwise show an old frame.
void Graphics::RenderPass()
{
    renderer->SetTargetBuffer(target);
    target->BeginRender();
    renderer->UpdateProjection();
    FlushBatches();
    target->EndRender();
}

void Graphics::FlushBatches()
{
    MergeLastBatch();
    for (const RenderBatch& batch : batches)
        renderer->DrawBatch(batch);
}

bool Graphics::HasRoom(int vertexCount, int indexCount) const
{
    if (!inPass || vertexCount < 0 || indexCount < 0)
        return false;

    VertexBuffer* vertices = renderer->GetVertexBuffer();
    IndexBuffer* indices = renderer->GetIndexBuffer();
    if (!vertices || !vertices->GetData() || vertexCount > vertices->GetCapacity() - vertices->GetUsed())
        return false;
    return indexCount == 0 ||
           (indices && indices->GetData() && indexCount < indices->GetCapacity() - indices->GetUsed());
}

RenderBatch* Graphics::AddBatch(int vertexCount, int indexCount)
{
    if (!HasRoom(vertexCount, indexCount))
        return nullptr;
    MergeLastBatch();

    RenderBatch& batch = batches.emplace_back();
    batch.blendMode = GetBlendMode();
    batch.shaderA = ChooseShader(GetShaderA(), shaderStackA);
    batch.shaderB = ChooseShader(GetShaderB(), shaderStackB);
    batch.vertexBuffer = renderer->GetVertexBuffer();
    batch.firstVertex = batch.vertexBuffer->Append(vertexCount);
    batch.vertexCount = vertexCount;
    if (indexCount > 0)
    {
        batch.indexBuffer = renderer->GetIndexBuffer();
        batch.firstIndex = batch.indexBuffer->Append(indexCount);
        batch.indexCount = indexCount;
    }
    return &batch;
}

// A batch is complete when the next one is asked for. Merging then keeps the list as short as the draw calls.
void Graphics::MergeLastBatch()
{
    if (batches.size() < 2)
        return;

    const RenderBatch& last = batches.back();
    RenderBatch& previous = batches[batches.size() - 2];
    if (previous.CanMerge(last) && previous.IsContinuedBy(last))
    {
        previous.vertexCount += last.vertexCount;
        previous.indexCount += last.indexCount;
        batches.pop_back();
    }
}

const std::shared_ptr<iShaderObject>& Graphics::ChooseShader(const std::shared_ptr<iShaderObject>& own,
                                                             const ShaderStack& inherited) const
{
    return own || inherited.empty() || HasFlag(Flag::IgnoreParentsShader) ? own : inherited.back();
}

void Graphics::CopyFrom(const GraphicsSettings& source)
{
    GraphicsSettings::CopyFrom(source);
    offset = {source.GetOffsetX(), source.GetOffsetY()};
}

void Graphics::ResetSettings()
{
    GraphicsSettings::ResetSettings();
    offset = {};
}

void Graphics::SetOffset(float x, float y)
{
    offset = {x, y};
    MarkTransformDirty();
}

void Graphics::SetFrameClip(const std::shared_ptr<ImageFrame>& frame)
{
    SetImageFrame(frame);
    SetShapeRect({0, 0, static_cast<float>(GetFrameWidth()), static_cast<float>(GetFrameHeight())});
}

Color Graphics::GetColor() const
{
    const Color own = GraphicsSettings::GetColor();
    if (colorStack.empty())
        return own;

    const Color combined = colorStack.back() * own;
    const float alpha = HasFlag(Flag::IgnoreParentsAlpha) ? own.a : combined.a;
    const Color& rgb = HasFlag(Flag::IgnoreParentsColor) ? own : combined;
    return Color(alpha, rgb.r, rgb.g, rgb.b);
}

bool Graphics::ApplyTransform(Matrix3x3& matrix) const
{
    const bool inherits = !transformStack.empty() && !HasFlag(Flag::IgnoreParentsTransform);
    if (inherits)
        matrix = transformStack.back();

    const bool hasOwn = GraphicsSettings::ApplyTransform(matrix);
    if (HasFlag(Flag::RoundPos))
        matrix.SetTranslation(RoundHalfDown(matrix.m[2]), RoundHalfDown(matrix.m[5]));
    return inherits || hasOwn;
}

void Graphics::PushTransform(const Matrix3x3& matrix)
{
    PushTransformRaw(transformStack.empty() ? matrix : transformStack.back() * matrix);
}

void Graphics::PushTranslation(float x, float y)
{
    Matrix3x3 translation;
    translation.SetTranslation(x, y);
    PushTransform(translation);
}

void Graphics::PushTransformRaw(const Matrix3x3& matrix)
{
    transformStack.push_back(matrix);
}

void Graphics::PopTransform()
{
    if (!transformStack.empty())
        transformStack.pop_back();
}

void Graphics::PushColor(const Color& value)
{
    PushColorRaw(colorStack.empty() ? value : colorStack.back() * value);
}

void Graphics::PushColorRGB(float red, float green, float blue)
{
    PushColor(Color(red, green, blue));
}

void Graphics::PushAlpha(float alpha)
{
    PushColor(Color(alpha));
}

void Graphics::PushColorRaw(const Color& value)
{
    colorStack.push_back(value);
}

void Graphics::PopColor()
{
    if (!colorStack.empty())
        colorStack.pop_back();
}

void Graphics::PushClip(const Fans_t& region)
{
    // The region may be an entry of the stack, which growing would move.
    pushedRegion = region;
    FinishClipPush();
}

void Graphics::PushClipRect(const RectF& rect)
{
    pushedRegion.SetShapeRect(rect);
    FinishClipPush();
}

void Graphics::FinishClipPush()
{
    if (!transformStack.empty())
        pushedRegion.Transform(transformStack.back());

    if (++clipTop == clipStack.size())
        clipStack.emplace_back();

    // The root region is only a guard band, and takes no part.
    if (clipTop == 1)
        clipStack[clipTop] = pushedRegion;
    else
        IntersectFans(pushedRegion, clipStack[clipTop - 1], clipStack[clipTop]);
}

void Graphics::PopClip()
{
    if (clipTop > 0)
        --clipTop;
}

Graphics::PushedState Graphics::PushForChildren(const GraphicsSettings& parent)
{
    PushedState pushed;
    pushed.transform = parent.HasFlag(Flag::TransformChildren) && parent.IsTransformed();
    if (pushed.transform)
        PushTransform(parent.GetLocalTransform());

    const Color own = parent.GetColor();
    const Color& rgb = parent.HasFlag(Flag::ColorChildren) ? own : Color::White;
    const Color handedDown(parent.HasFlag(Flag::AlphaChildren) ? own.a : 1.0f, rgb.r, rgb.g, rgb.b);
    pushed.color = handedDown != Color::White;
    if (pushed.color)
        PushColor(handedDown);

    pushed.shaderA = parent.HasFlag(Flag::ShaderChildren) && parent.GetShaderA();
    if (pushed.shaderA)
        shaderStackA.push_back(parent.GetShaderA());
    pushed.shaderB = parent.HasFlag(Flag::ShaderChildren) && parent.GetShaderB();
    if (pushed.shaderB)
        shaderStackB.push_back(parent.GetShaderB());
    return pushed;
}

void Graphics::PopForChildren(const PushedState& pushed)
{
    if (pushed.color)
        PopColor();
    if (pushed.transform)
        PopTransform();
    if (pushed.shaderA)
        shaderStackA.pop_back();
    if (pushed.shaderB)
        shaderStackB.pop_back();
}

} // namespace QV
