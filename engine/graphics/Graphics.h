#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/geometry/Clipping.h"
#include "engine/core/geometry/Fans.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/graphics/RenderBatch.h"

#include <memory>
#include <vector>

namespace QV
{

class iRenderTarget;
class Renderer;

/// The drawing context on one render target.
///
/// Between Begin and End, draws become geometry in the renderer's shared buffers; End hands it over in as few draw
/// calls as the order allows. What does not fit in the buffers is dropped. A node draws itself with CopyFrom and Draw.
/// The stacks hold what nodes inherit; callers pair every push with a pop. Passes of different contexts may nest.
class Graphics : public GraphicsSettings, public BaseObject
{
public:
    /// What PushForChildren pushed.
    struct PushedState
    {
        bool transform = false;
        bool color = false;
        bool shaderA = false;
        bool shaderB = false;
    };

    /// A context without a target logs an error and draws nothing.
    Graphics(Renderer* renderer, std::shared_ptr<iRenderTarget> target);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Renderer* GetRenderer() const { return renderer; }

    /// End must follow every Begin that succeeded.
    bool Begin();
    /// True when the frame can be presented.
    bool End();

    /// Also takes the source's position as the pen offset.
    void CopyFrom(const GraphicsSettings& source) override;
    void ResetSettings() override;
    float GetOffsetX() const override { return offset.x; }
    float GetOffsetY() const override { return offset.y; }
    void SetOffset(float x, float y);
    /// Sets the frame, and a shape of its size (an empty one without a frame).
    void SetFrameClip(const std::shared_ptr<ImageFrame>& frame);

    /// The own colour combined with the inherited one.
    Color GetColor() const override;
    /// Given the identity, yields the whole transform: inherited, own, and the rounding of RoundPos.
    bool ApplyTransform(Matrix3x3& matrix) const override;

    /// Draws the shape in the draw style of the settings.
    void Draw();
    /// Draws with the pen moved by (x, y).
    void DrawAt(float x, float y);
    void DrawColorShape();
    void FillRect(const RectF& rect);
    /// Lines are not clipped.
    void DrawShapeOutline();
    void DrawLine(float x1, float y1, float x2, float y2);

    /// Finished geometry in pixels of the target: no transform, colour or clip is applied. The frame may be empty.
    void DrawQuad(const Quad& quad, const std::shared_ptr<ImageFrame>& frame, bool useAlpha);
    void DrawFans(const ClipResult& fans, const std::shared_ptr<ImageFrame>& frame, bool useAlpha);
    void DrawFans(const FanList<Corner>& fans, const std::shared_ptr<ImageFrame>& frame, bool useAlpha);
    /// A batch of indexed triangles in the current blend mode, for the caller to fill and pass to
    /// Renderer::CopyVertices. Valid until the next draw; null outside a pass or when the buffers are full.
    RenderBatch* AddBatch(int vertexCount, int indexCount);
    /// The useAlpha of a batch that draws the current frame in the current blend mode and that colour.
    bool NeedsAlpha(const Color& drawColor) const;

    void PushTransform(const Matrix3x3& matrix);
    void PushTranslation(float x, float y);
    /// Replaces the inherited transform instead of adding to it.
    void PushTransformRaw(const Matrix3x3& matrix);
    void PopTransform();

    void PushColor(const Color& value);
    void PushColorRGB(float red, float green, float blue);
    void PushAlpha(float alpha);
    /// Replaces the inherited colour instead of multiplying it.
    void PushColorRaw(const Color& value);
    void PopColor();

    /// The region is given in the frame of the inherited transform, and narrows the region in force.
    void PushClip(const Fans_t& region);
    void PushClipRect(const RectF& rect);
    void PopClip();
    /// The region in force, in pixels of the target. Valid until the next push.
    const Fans_t& GetClip() const { return clipStack[clipTop]; }

    /// Pushes what a node with these settings hands down, as its "children" flags say.
    PushedState PushForChildren(const GraphicsSettings& parent);
    void PopForChildren(const PushedState& pushed);

private:
    using ShaderStack = std::vector<std::shared_ptr<iShaderObject>>;

    bool LockBuffers();
    void UnlockBuffers();
    void UpdateRootRegion();
    void RenderPass();
    void FlushBatches();

    bool HasRoom(int vertexCount, int indexCount) const;
    const std::shared_ptr<iShaderObject>& ChooseShader(const std::shared_ptr<iShaderObject>& own,
                                                       const ShaderStack& inherited) const;
    RenderBatch* AddTriangles(int vertexCount, int triangleCount, const ImageFrame* frame, bool useAlpha);
    void MergeLastBatch();
    void DrawLines(Primitive primitive, std::initializer_list<PointF> points);

    bool HasDrawableShape() const;
    void DrawImage();
    void MapOntoContent(const ImageFrame& frame);
    void MapTexture(const ImageFrame& frame);
    void TransformScratchQuad();
    ClipState TestClip() const;
    void DrawClipped(ClipState clipState, const std::shared_ptr<ImageFrame>& frame, bool useAlpha);

    void FinishClipPush();

    Renderer* renderer;
    std::shared_ptr<iRenderTarget> target;
    PointF offset{0, 0};
    RectF visibleRect{0, 0, 0, 0};

    std::vector<Matrix3x3> transformStack;
    std::vector<Color> colorStack;
    ShaderStack shaderStackA;
    ShaderStack shaderStackB;
    std::vector<Fans_t> clipStack; // The root region comes first. Popped entries stay, to reuse their memory.
    size_t clipTop = 0;

    // Working memory, kept so that drawing does not allocate.
    Fans_t pushedRegion;
    Quad scratchQuad;
    ClipResult clipResult;
    std::vector<RenderBatch> batches;
    bool inPass = false;
};

} // namespace QV
