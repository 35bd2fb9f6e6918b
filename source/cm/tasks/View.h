#pragma once

#include "engine/scene/GameNode.h"

#include <vector>

class Level;

/// The level's camera. It draws nothing: it moves and scales a set of layers so that a point of the level lies in the
/// middle of the viewport.
class View : public QV::GameNode
{
public:
    static constexpr float MinZoom = 0.01f;
    static constexpr float MaxZoom = 2;

    /// The level's play area bounds the camera.
    explicit View(Level* level = nullptr);

    /// The scale of the first layer converts between level and screen distances.
    void AddLayer(QV::GameNode* layer);

    void CenterOn(const QV::PointF& point);
    void CenterOn(float x, float y) { CenterOn({x, y}); }
    /// The point of the level that is shown in the middle, after clamping.
    const QV::PointF& GetViewCenter() const { return center; }

    void SetZoom(float value);

    /// The part of the screen that the camera fills.
    QV::RectF viewport;
    /// Shows nothing outside the play area.
    bool clampToLevel = true;

private:
    QV::WeakPtr<Level> level;
    std::vector<QV::WeakPtr<QV::GameNode>> layers;
    QV::PointF center;
    float zoom = 1;
};
