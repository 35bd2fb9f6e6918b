#include "source/game/tray/CompoundBalloon.h"

#include "engine/core/Numeric.h"
#include "engine/scene/Modifiers.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/orders/OrderBalloon.h"

#include <algorithm>

namespace
{
constexpr int Width = 220;
constexpr int Height = 120;
constexpr int SlotSpacing = 60;
constexpr int SingleRow = -1;

constexpr int MinFadeInMs = 200;
constexpr int FadeOutMs = 500;

/// The shares of a merge's time in which the plus fades, at its start, and the icons slide, at its end.
constexpr float PlusFadeShare = 0.55f;
constexpr float SlideShare = 0.6f;
constexpr int IngredientFadeMs = 100;
constexpr int PlusReturnMs = 150;
/// The icons stay a moment longer than the work, until the thrown product has appeared over them.
constexpr int ClosingOverlapMs = 20;
constexpr int ClosingIconFadeMs = 10;

int GetShare(int durationMs, float share)
{
    return QV::Truncate(static_cast<float>(durationMs) * share);
}
} // namespace

void CompoundBalloon::Open(Level& level, const QV::PointF& point, BalloonTipType style)
{
    if (node)
        node->SetObsolete(true);

    node = QV::MakeSmart<OrderBalloon>(SingleRow);
    node->SetFrame(style, Width, Height);
    node->SetCellSize(SlotSpacing, 0);
    productSlot = node->AddSlot(nullptr);
    plusSlot = node->AddSlot(nullptr);
    plusSlot->SetImageById("compound_merge_plus");
    ingredientSlot = node->AddSlot(nullptr);

    node->SetLocation(point.x, point.y);
    QV::GameNode::AppendChild(level.GetGameLayer(), node.Get());
    if (LevelLayer* layer = level.GetLayer(Level::MessageLayerIndex))
        QV::GameNode::ReparentKeepingAppearance(layer, node.Get(), false, false);
}

void CompoundBalloon::FadeOut()
{
    if (!node)
        return;

    node->RemoveAllModifiers();
    GetLevelAnimationRoot()
        ->Add(QV::ModifierAlpha::CreateTo(node, 0, FadeOutMs))
        ->Add(QV::ModifierObsolete::Create(node));
    *this = {};
}

void CompoundBalloon::LimitAlpha(float limit)
{
    if (node && node->GetAlpha() > limit)
        node->SetAlpha(limit);
}

std::optional<QV::PointF> CompoundBalloon::GetProductPosition() const
{
    if (!node || !node->GetParent() || !ingredientSlot->GetParent())
        return std::nullopt;
    return node->GetLocation() + ingredientSlot->GetParent()->GetLocation() + QV::PointF(0, ingredientSlot->GetY());
}

void CompoundBalloon::ResetSlots()
{
    node->LayoutSlots();
    for (const QV::SmartPtr<QV::Sprite>& slot : {productSlot, plusSlot, ingredientSlot})
    {
        slot->RemoveAllModifiers();
        slot->SetAlpha(1);
    }
}

void CompoundBalloon::ShowFirstIngredient(const Icon& ingredient, int durationMs)
{
    productSlot->SetImage(ingredient);
    ingredientSlot->SetAlpha(0);
    node->SetAlpha(0);
    GetLevelAnimationRoot()->Add(QV::ModifierAlpha::CreateTo(node, 1, std::max(durationMs, MinFadeInMs)));
}

QV::ModifierPtr CompoundBalloon::BeginMerge(const Icon& soFar, const Icon& ingredient, int durationMs)
{
    productSlot->SetImage(soFar);
    ingredientSlot->SetImage(ingredient);
    return GetLevelAnimationRoot()
        ->Add(QV::ModifierAlpha::CreateTo(plusSlot, 0, GetShare(durationMs, PlusFadeShare)))
        ->Also(QV::ModifierDelay::Create(durationMs - GetShare(durationMs, SlideShare)));
}

void CompoundBalloon::Merge(const Icon& soFar, const Icon& ingredient, const Icon& combination, int durationMs)
{
    BeginMerge(soFar, ingredient, durationMs)
        ->Add(QV::CreateModifierMoveToX(ingredientSlot, productSlot->GetX(), GetShare(durationMs, SlideShare)))
        ->Add(QV::ModifierAlpha::CreateTo(ingredientSlot, 0, IngredientFadeMs))
        ->Also(QV::ModifierFunction::CreateBound(productSlot, &QV::Sprite::SetImage, combination))
        ->Add(QV::ModifierAlpha::CreateTo(plusSlot, 1, PlusReturnMs));
}

void CompoundBalloon::MergeAndClose(const Icon& soFar, const Icon& ingredient, int durationMs)
{
    const int slideMs = GetShare(durationMs, SlideShare) + ClosingOverlapMs;
    BeginMerge(soFar, ingredient, durationMs)
        ->AddChained(QV::CreateModifierMoveToX(productSlot, 0, slideMs))
        ->Add(QV::CreateModifierMoveToX(ingredientSlot, 0, slideMs))
        ->AddChained(QV::ModifierAlpha::CreateTo(productSlot, 0, ClosingIconFadeMs))
        ->AddChained(QV::ModifierAlpha::CreateTo(ingredientSlot, 0, ClosingIconFadeMs))
        ->Add(QV::ModifierAlpha::CreateTo(node, 0, durationMs))
        ->Add(QV::ModifierObsolete::Create(node));
}
