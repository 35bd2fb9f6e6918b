#pragma once

#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"

namespace QV
{

/// The least that a drawn node is: drawing settings, a size, and a transform that scales and rotates.
class Box : public GameNode, public GraphicsSettings
{
public:
    void Setup(const LuaVar& description) override
    {
        GameNode::Setup(description);
        GraphicsSettings::Setup(description);
    }

    void Serialize(LuaVar& out) const override { GameNode::Serialize(out); }
    float GetWidth() const override { return size.x; }
    float GetHeight() const override { return size.y; }
    void SetWidth(float width) override { size.x = width; }
    void SetHeight(float height) override { size.y = height; }

    bool GetTransform(Matrix3x3& matrix) const override
    {
        matrix.SetTransform(GetX(), GetY(), {}, GetRotation(), GetScaleX(), GetScaleY(), 0, 0);
        return true;
    }

    bool GetInverseTransform(Matrix3x3& matrix) const override
    {
        matrix.SetInverseTransform(GetX(), GetY(), {}, GetRotation(), GetScaleX(), GetScaleY(), 0, 0);
        return true;
    }

    Bounds GetBoundingRect(const Matrix3x3& matrix) const override
    {
        Matrix3x3 own;
        GetTransform(own);
        Bounds bounds;
        for (const PointF corner : {PointF(), size})
        {
            const PointF placed = corner.Transformed(matrix * own);
            bounds.Include(placed.x, placed.y);
        }
        return bounds;
    }

private:
    PointF size{30, 40};
};

} // namespace QV
