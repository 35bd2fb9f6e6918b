#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/hints/Hints.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"

#include <algorithm>

namespace
{
constexpr QV::PointF DeliveryArc{0, -240};
/// How long whatever leaves the tray takes to fade or shrink away.
constexpr int VanishMs = 240;

constexpr QV::PointF ArrivalArc{0, -480};
constexpr int ArrivalDelayMs = 15;
constexpr float AwaitedIconAlpha = 0.5f;
constexpr float BounceDepth = 4;
constexpr int BounceDownMs = 40;
constexpr int BounceUpMs = 80;
constexpr int LandingFlashFadeMs = 100;
constexpr int LandingFlashCount = 2;

constexpr int MeltWarningFadeMs = 80;
constexpr int MeltWarningCount = 6;
constexpr int MeltWarningMs = 2 * MeltWarningFadeMs * MeltWarningCount;
constexpr int DecayFrameMs = 90;
constexpr float MeltSoundPan = -0.8f;

QV::GameNode* GetTopLayer()
{
    const Level* level = GetCurrentLevel();
    return level ? level->GetTopLayer() : nullptr;
}

int GetMeltDuration(const QV::Sprite& product)
{
    return Tray::GetProductSetting(product.GetName(), "meltDuration").ToInt();
}

/// An invisible copy that lights the icon up as its alpha rises.
QV::Sprite& AddFlash(QV::Sprite& icon)
{
    const auto flash = QV::MakeSmart<QV::Sprite>(icon);
    flash->SetLocation(0, 0);
    flash->SetBlendMode(QV::BlendMode::Additive);
    flash->SetAlpha(0);
    QV::GameNode::AppendChild(&icon, flash.Get());
    return *flash;
}

/// Returns the movement.
QV::ModifierPtr FlyCopyToIcon(const QV::SmartPtr<QV::Sprite>& copy, const QV::Sprite& icon)
{
    QV::PointF target = icon.GetScreenLocation();
    if (const QV::GameNode* layer = copy->GetParent())
        target = layer->ToNodeLocal(target.x, target.y);

    const int duration = Tray::GetThrowDuration();
    return GetLevelAnimationRoot()
        ->Add(QV::ModifierDelay::Create(ArrivalDelayMs))
        ->Add(QV::ModifierAlpha::CreateTo(copy, 1, duration / 3))
        ->Also(
            QV::ModifierFollow::Create(copy, nullptr, copy->GetLocation(), ArrivalArc, target, ArrivalArc, duration));
}

void AddBounce(QV::Modifier& start, Tray& tray)
{
    const float restingY = tray.GetLuaTable().GetField("originalY").ToFloat();
    start.Add(QV::CreateModifierMoveToY(tray, restingY + BounceDepth, BounceDownMs, false, QV::Easing::EaseOut))
        ->Add(QV::CreateModifierMoveToY(tray, restingY, BounceUpMs, false, QV::Easing::EaseInOut));
}

void ReportLanding(QV::Sprite* product)
{
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnTrayIconCreated(product);
}

void ShowMeltingTip(QV::Sprite* product)
{
    const MorLevel* level = GetCurrentMorLevel();
    if (Hints* hints = level ? level->GetHints() : nullptr)
        hints->ShowMeltingProductsTip(product);
}
} // namespace

int Tray::GetThrowDuration()
{
    return QV::GetLuaGlobal("globalThrowDuration").ToInt();
}

QV::ModifierPtr Tray::ThrowToTarget(QV::Sprite& sprite, QV::GameNode* target)
{
    const QV::ModifierPtr root = GetLevelAnimationRoot();
    if (!target)
        return root->Add(QV::ModifierScale::CreateUniform(sprite, 1, 0, VanishMs));

    const QV::PointF start = (sprite.GetParent() ? *sprite.GetParent() : sprite).GetScreenLocation();
    const QV::PointF toCenter = target->GetCenter() - target->GetLocation();
    if (QV::GameNode* layer = GetTopLayer())
    {
        // It may be drawn once before its flight has its first tick.
        const QV::PointF place = layer->ToNodeLocal(start.x, start.y);
        AppendChild(layer, &sprite);
        sprite.SetLocation(place.x, place.y);
    }

    const int duration = GetThrowDuration();
    root->Add(QV::ModifierFollow::Create(sprite, target, start, DeliveryArc, toCenter, DeliveryArc, duration));
    return root->Add(QV::ModifierDelay::Create(std::max(duration, VanishMs) - VanishMs))
        ->Add(QV::ModifierAlpha::CreateFromTo(sprite, 1, 0, VanishMs))
        ->Add(QV::ModifierObsolete::Create(sprite));
}

void Tray::ThrowProductsTo(ProductList delivered, QV::GameNode* target)
{
    const QV::SmartPtr<Tray> self(this);
    const QV::SmartPtr<QV::GameNode> heldTarget(target);
    const int previousCount = GetProductCount();

    std::erase(delivered, nullptr);
    for (const Product& product : delivered)
    {
        product->SetTag(ProductTag::Leaving);
        TakeOff(product, true);

        QV::Sprite* icon = GetIcon(*product);
        const QV::ModifierPtr flight = icon ? ThrowToTarget(*icon, target) : GetLevelAnimationRoot();
        flight->Add(QV::ModifierObsolete::Create(product));
    }
    ReportChange(previousCount, true);
}

void Tray::ThrowProductOntoTray(const Product& product, const QV::PointF& from, bool fadeIn)
{
    QV::Sprite* icon = GetIcon(*product);
    if (!icon)
        return;

    const auto copy = QV::MakeSmart<QV::Sprite>(*icon);
    copy->SetAlpha(fadeIn ? 0 : 1);
    copy->SetLocation(from.x, from.y);
    AppendChild(GetTopLayer(), copy.Get());
    icon->SetAlpha(AwaitedIconAlpha);
    QV::Sprite& flash = AddFlash(*icon);

    const QV::ModifierPtr flight = FlyCopyToIcon(copy, *icon);
    AddBounce(*flight, *this);
    QV::ModifierPtr last = flight->Add(QV::ModifierFunction::CreateBound(product, ReportLanding))
                               ->AddChained(QV::CreateModifierSound("food_on_tray:sound"))
                               ->AddChained(QV::ModifierObsolete::Create(copy))
                               ->AddChained(QV::ModifierAlpha::CreateTo(icon, 1, 0))
                               ->Add(QV::ModifierBlink::Create(flash, 0, 1, LandingFlashFadeMs, LandingFlashFadeMs, 0,
                                                               0, LandingFlashCount));
    if (GetMeltDuration(*product) > 0)
    {
        last->AddChained(QV::ModifierFunction::CreateBound(product, ShowMeltingTip));
        last = AddMelting(*last, product, flash);
    }
    last->Add(QV::ModifierObsolete::Create(flash));

    PlaySample("food_to_tray:sound");
}

QV::ModifierPtr Tray::AddMelting(QV::Modifier& start, const Product& product, QV::Sprite& flash)
{
    return start.AddGroup(product->GetName() + "_melting")
        ->Add(QV::ModifierDelay::Create(std::max(GetMeltDuration(*product) - MeltWarningMs, 0)))
        ->Add(QV::ModifierBlink::Create(flash, 0, 1, MeltWarningFadeMs, MeltWarningFadeMs, 0, 0, MeltWarningCount))
        ->Add(CreateProductStep(product, &Tray::OnProductMelted));
}

QV::ModifierPtr Tray::CreateProductStep(const Product& product, void (Tray::*member)(Product))
{
    return QV::ModifierFunction::CreateBound(product, [link = QV::WeakPtr<Tray>(this), member](QV::Sprite* client) {
        if (const QV::SmartPtr<Tray> tray = link.Lock())
            ((*tray).*member)(client);
    });
}

void Tray::OnProductMelted(Product product)
{
    PlaySample("veska_negative_effect_customer:sound", 0.5f, MeltSoundPan);
    PlaySample("pour_juice:sound", 1, MeltSoundPan);
    product->SetTag(ProductTag::Leaving);

    QV::ModifierPtr decay = GetLevelAnimationRoot();
    const Level* level = GetCurrentLevel();
    if (QV::Sprite* icon = GetIcon(*product); icon && level)
    {
        icon->SetImageById("product" + product->GetName() + "_decay:" + level->GetIconSection());
        decay = decay->Add(QV::ModifierFrame::Create(icon, DecayFrameMs, 1));
    }
    decay->Add(QV::ModifierAlpha::CreateFromTo(product, 1, 0, VanishMs))
        ->AddChained(QV::ModifierObsolete::Create(product))
        ->Add(CreateProductStep(product, &Tray::RemoveMeltedProduct));
}

void Tray::RemoveMeltedProduct(Product product)
{
    const QV::SmartPtr<Tray> self(this);
    const int previousCount = GetProductCount();

    PlaySample("remove_item_from_tray:sound");
    TakeOff(product, false);
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnProductMelted(product.Get());
    ReportChange(previousCount, false);
}
