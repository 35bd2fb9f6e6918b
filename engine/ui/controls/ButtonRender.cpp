#include "engine/ui/controls/Button.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/ui/RenderWalk.h"

#include <cmath>

namespace QV
{

namespace
{

constexpr float ScaleTolerance = 0.001f;

/// Makes a node draw additively, at a share of its alpha, for as long as this lives.
class AdditiveScope
{
public:
    AdditiveScope(GraphicsSettings& settings, float strength)
        : settings(settings), alpha(settings.GetAlpha()), blendMode(settings.GetBlendMode())
    {
        settings.SetAlpha(alpha * strength);
        settings.SetBlendMode(BlendMode::Additive);
    }

    AdditiveScope(const AdditiveScope&) = delete;
    AdditiveScope& operator=(const AdditiveScope&) = delete;

    ~AdditiveScope()
    {
        settings.SetAlpha(alpha);
        settings.SetBlendMode(blendMode);
    }

private:
    GraphicsSettings& settings;
    float alpha;
    BlendMode blendMode;
};

} // namespace

void Button::Render(Graphics& graphics)
{
    if (HasState(Over | Down) && std::abs(downScale - 1) > ScaleTolerance && !unpressedPlacement)
        ApplyDownScale();
    BorderSprite::Render(graphics);
}

void Button::RenderPost(Graphics& graphics)
{
    if (highlightImage && (feedbackAlpha > 0 || (HasState(Over) && IsEnabled())))
        RenderHighlightImage(graphics);
    else if (feedbackAlpha > 0)
        RenderFeedback(graphics);

    if (unpressedPlacement)
        RestoreDownScale();
}

void Button::ApplyDownScale()
{
    unpressedPlacement = Placement{GetLocation(), GetScale()};
    SetScale(downScale);

    // The scale acts about the anchor; this shift keeps the middle of the box in place instead.
    const PointF location = GetLocation() + GetLocalCenter() * (1 - downScale);
    SetLocation(location.x, location.y);
}

void Button::RestoreDownScale()
{
    SetScale(unpressedPlacement->scale);
    SetLocation(unpressedPlacement->location.x, unpressedPlacement->location.y);
    unpressedPlacement.reset();
}

void Button::RenderHighlightImage(Graphics& graphics)
{
    const std::shared_ptr<ImageFrame> overlay = highlightImage->GetFirstFrame();
    if (!overlay || !GetShape())
        return;

    const PointF size(static_cast<float>(overlay->GetWidth()), static_cast<float>(overlay->GetHeight()));
    const PointF corner = GetShape()->GetBounds().Center() - size / 2;
    graphics.CopyFrom(*this);
    graphics.SetImageFrame(overlay);
    graphics.SetShapeRect({corner.x, corner.y, size.x, size.y});
    graphics.SetBlendMode(BlendMode::Additive);
    graphics.Draw();
}

void Button::RenderFeedback(Graphics& graphics)
{
    const AdditiveScope wholeButton(*this, feedbackAlpha);
    RenderNode(*this, graphics, [strength = feedbackAlpha](GameNode& node, Graphics& context) {
        std::optional<AdditiveScope> additive;
        if (GraphicsSettings* settings = node.GetGraphicsSettings())
            additive.emplace(*settings, strength);
        node.Render(context);
    });
}

} // namespace QV
