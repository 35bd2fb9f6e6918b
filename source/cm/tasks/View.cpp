#include "source/cm/tasks/View.h"

#include "engine/graphics/GraphicsSettings.h"
#include "source/cm/level/Level.h"

#include <algorithm>

namespace
{

/// Unlike std::clamp it bears crossed bounds, which a play area smaller than the viewport gives.
float Limit(float value, float lower, float upper)
{
    return value <= lower ? lower : std::min(value, upper);
}

QV::PointF Limit(const QV::PointF& point, const QV::PointF& lower, const QV::PointF& upper)
{
    return {Limit(point.x, lower.x, upper.x), Limit(point.y, lower.y, upper.y)};
}

QV::PointF Scaled(const QV::PointF& point, const QV::PointF& scale)
{
    return {point.x * scale.x, point.y * scale.y};
}

QV::GraphicsSettings* GetSettings(const QV::WeakPtr<QV::GameNode>& layer)
{
    return layer.IsExpired() ? nullptr : layer.Get()->GetGraphicsSettings();
}

} // namespace

View::View(Level* level) : level(level) {}

void View::AddLayer(QV::GameNode* layer)
{
    layers.emplace_back(layer);
}

void View::CenterOn(const QV::PointF& point)
{
    const QV::PointF wanted = point;
    center = wanted;
    if (layers.empty())
        return;

    const QV::GraphicsSettings* reference = GetSettings(layers.front());
    const QV::PointF scale = reference ? reference->GetScale() : QV::PointF(1, 1);
    QV::PointF offset = viewport.Center() - Scaled(wanted, scale);

    if (const Level* owner = level.Get(); owner && clampToLevel)
    {
        const QV::RectF area = owner->playArea;
        const QV::PointF areaEnd = area.TopLeft() + area.Size();
        const QV::PointF halfView(viewport.width / 2 / scale.x, viewport.height / 2 / scale.y);
        center = Limit(wanted, area.TopLeft() + halfView, areaEnd - halfView);
        offset = Limit(offset, viewport.TopLeft() + viewport.Size() - Scaled(areaEnd, scale),
                       viewport.TopLeft() - Scaled(area.TopLeft(), scale));
    }

    for (const auto& layer : layers)
    {
        if (QV::GameNode* node = layer.Get())
            node->SetLocation(offset.x, offset.y);
    }
}

void View::SetZoom(float value)
{
    zoom = Limit(value, MinZoom, MaxZoom);
    for (const auto& layer : layers)
    {
        if (QV::GraphicsSettings* settings = GetSettings(layer))
            settings->SetScale(zoom);
    }
    CenterOn(center);
}
