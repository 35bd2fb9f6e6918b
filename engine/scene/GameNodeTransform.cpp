#include "engine/scene/GameNode.h"

#include "engine/graphics/GraphicsSettings.h"

#include <cmath>

namespace QV
{

namespace
{

// A smaller offset does not count as a transform.
constexpr float MinimumOffset = 0.001f;

bool SetOffset(Matrix3x3& matrix, float x, float y)
{
    if (std::abs(x) <= MinimumOffset && std::abs(y) <= MinimumOffset)
        return false;
    matrix.SetTranslation(x, y);
    return true;
}

// The scale and rotation that a node shows on screen, while it is taken out of one chain and put into another.
struct Appearance
{
    void Leave(const GraphicsSettings& ancestor)
    {
        const auto multiply = [this](float own, float factor) {
            return factor == 0 && ignoreZeroScale ? own : own * factor;
        };
        rotation += ancestor.GetRotation();
        scale = {multiply(scale.x, ancestor.GetScale().x), multiply(scale.y, ancestor.GetScale().y)};
    }

    void Enter(const GraphicsSettings& ancestor)
    {
        const auto divide = [this](float own, float factor) {
            if (factor == 0)
                return ignoreZeroScale ? own : 0;
            return own / factor;
        };
        rotation -= ancestor.GetRotation();
        scale = {divide(scale.x, ancestor.GetScale().x), divide(scale.y, ancestor.GetScale().y)};
    }

    PointF scale;
    float rotation;
    bool ignoreZeroScale;
};

} // namespace

bool GameNode::GetTransform(Matrix3x3& matrix) const
{
    return SetOffset(matrix, GetX(), GetY());
}

bool GameNode::GetInverseTransform(Matrix3x3& matrix) const
{
    return SetOffset(matrix, -GetX(), -GetY());
}

bool GameNode::GetTransformToAncestor(Matrix3x3& matrix, const GameNode* ancestor, bool includeSelf) const
{
    bool transformed = false;
    for (const GameNode* node = includeSelf ? this : parent; node && node != ancestor; node = node->parent)
    {
        if (Matrix3x3 local; node->GetTransform(local))
        {
            matrix = local * matrix;
            transformed = true;
        }
    }
    return transformed;
}

bool GameNode::GetInverseTransformFromAncestor(Matrix3x3& matrix, const GameNode* ancestor, bool includeSelf) const
{
    bool transformed = false;
    for (const GameNode* node = includeSelf ? this : parent; node && node != ancestor; node = node->parent)
    {
        if (Matrix3x3 local; node->GetInverseTransform(local))
        {
            matrix *= local;
            transformed = true;
        }
    }
    return transformed;
}

bool GameNode::GetInverseGlobalTransform(Matrix3x3& matrix) const
{
    return GetInverseTransformFromAncestor(matrix, nullptr, true);
}

bool GameNode::GetTransformTo(Matrix3x3& matrix, const GameNode* other, bool includeSelf) const
{
    const GameNode* common = FindCommonAncestor(includeSelf ? this : parent, other);
    const bool goesUp = GetTransformToAncestor(matrix, common, includeSelf);

    Matrix3x3 down;
    const bool goesDown = other && other->GetInverseTransformFromAncestor(down, common, true);
    if (goesDown)
        matrix = down * matrix;
    return goesUp || goesDown;
}

PointF GameNode::ToNodeGlobal(float localX, float localY, bool includeSelf) const
{
    Matrix3x3 matrix;
    GetTransformToAncestor(matrix, nullptr, includeSelf);
    return PointF(localX, localY).Transformed(matrix);
}

PointF GameNode::ToNodeLocal(float screenX, float screenY) const
{
    Matrix3x3 matrix;
    GetInverseGlobalTransform(matrix);
    return PointF(screenX, screenY).Transformed(matrix);
}

PointF GameNode::ToGlobal(float localX, float localY, bool includeSelf) const
{
    return ToNodeGlobal(localX, localY, includeSelf);
}

PointF GameNode::ToLocal(float screenX, float screenY) const
{
    return ToNodeLocal(screenX, screenY);
}

Bounds GameNode::GetSubtreeBounds(bool withChildren, bool withSelf, const Matrix3x3& matrix) const
{
    Bounds bounds;
    if (withSelf)
        bounds.Include(GetBoundingRect(matrix));
    if (!withChildren || !firstChild)
        return bounds;

    Matrix3x3 local;
    GetTransform(local);
    const Matrix3x3 childMatrix = matrix * local;
    for (const GameNode* child = firstChild; child; child = child->nextSibling)
    {
        if (!child->obsolete)
            bounds.Include(child->GetSubtreeBounds(true, true, childMatrix));
    }
    return bounds;
}

Bounds GameNode::GetBoundsInAncestor(bool withChildren, bool withSelf, const GameNode* ancestor) const
{
    Matrix3x3 matrix;
    if (ancestor != this || withSelf)
        GetTransformToAncestor(matrix, ancestor, false);
    return GetSubtreeBounds(withChildren, withSelf, matrix);
}

void GameNode::BecomeChildOf(GameNode* newParent, GameNode* node, bool asFirst)
{
    if (!MayLink(newParent, node))
        return;

    const PointF offset = node->GetScreenLocation() - newParent->GetScreenLocation();
    node->SetX(offset.x);
    node->SetY(offset.y);
    (asFirst ? PrependChild : AppendChild)(newParent, node);
}

void GameNode::ReparentKeepingLocation(GameNode* newParent, GameNode* node, bool asFirst)
{
    if (!MayLink(newParent, node))
        return;

    Matrix3x3 matrix;
    node->GetTransformTo(matrix, newParent, false);
    const PointF location = node->GetLocation().Transformed(matrix);
    node->SetLocation(location.x, location.y);
    (asFirst ? PrependChild : AppendChild)(newParent, node);
}

void GameNode::ReparentKeepingAppearance(GameNode* newParent, GameNode* node, bool asFirst, bool ignoreZeroScale)
{
    if (!MayLink(newParent, node) || newParent == node->parent)
        return;

    if (GraphicsSettings* own = node->GetGraphicsSettings())
    {
        Appearance appearance{own->GetScale(), own->GetRotation(), ignoreZeroScale};
        const GameNode* common = FindCommonAncestor(newParent, node);
        for (GameNode* ancestor = node->parent; ancestor != common; ancestor = ancestor->parent)
        {
            if (const GraphicsSettings* settings = ancestor->GetGraphicsSettings())
                appearance.Leave(*settings);
        }
        for (GameNode* ancestor = newParent; ancestor != common; ancestor = ancestor->parent)
        {
            if (const GraphicsSettings* settings = ancestor->GetGraphicsSettings())
                appearance.Enter(*settings);
        }
        own->SetScale(appearance.scale);
        own->SetRotation(appearance.rotation);
    }
    ReparentKeepingLocation(newParent, node, asFirst);
}

} // namespace QV
