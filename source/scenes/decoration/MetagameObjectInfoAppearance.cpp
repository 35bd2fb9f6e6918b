#include "source/scenes/decoration/MetagameObjectInfo.h"

#include "engine/scene/modifiers/ModifierScale.h"
#include "source/cm/world/sprite/ImageId.h"
#include "source/cm/world/sprite/SpriteExt.h"
#include "source/scenes/common/SceneEffects.h"
#include "source/scenes/decoration/ChoiceStatus.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr const char* Section = "metagame";
constexpr const char* BasicSuffix = "_basic";
constexpr const char* LockedSuffix = "_locked";
constexpr const char* ShadowSuffix = "_shadow";

constexpr PointF NoParticlePosition{-1, -1};
constexpr int PopMs = 130;
constexpr float BurstScale = 2;

/// Where the bursts of a change appear, from the object's position. An object that is not listed has one right there.
constexpr std::pair<const char*, PointF> BurstOffsets[] = {
    {"s3", {-75, -596}},  {"s4", {120, -10}},   {"s8", {110, -150}}, {"s8", {-120, -35}},   {"s11", {620, 200}},
    {"s11", {-620, -80}}, {"s11", {-350, 200}}, {"s12", {520, 160}}, {"s12", {-520, -110}},
};

std::vector<PointF> GetBurstOffsets(const utf8string& objectName)
{
    std::vector<PointF> offsets;
    for (const auto& [listedName, offset] : BurstOffsets)
    {
        if (objectName == listedName)
            offsets.push_back(offset);
    }
    return offsets.empty() ? std::vector{PointF()} : offsets;
}

bool HasImage(const utf8string& imageName)
{
    return !imageName.empty() && ImageId{imageName, Section}.Exists();
}

/// An empty name hides the sprite.
void ShowImage(Sprite* sprite, const utf8string& imageName, float scale)
{
    if (!sprite)
        return;

    if (!imageName.empty())
        sprite->SetImageById(imageName + ":" + Section);
    sprite->SetScale(scale);
    sprite->SetVisible(!imageName.empty());
}

/// "s1_2" for "s1_2_3". The plain and the locked look are their own products.
utf8string GetProductOfImage(const utf8string& imageName)
{
    return imageName.Contains(BasicSuffix) ? imageName : imageName.Substr(0, imageName.FindNth("_", 2));
}

bool IsOwned(const MetagameProductInfo& product)
{
    return product.IsFree() || IsChoiceInUse(product.productName);
}

} // namespace

void MetagameObjectInfo::Bind(Sprite& sprite)
{
    const auto* levelSprite = dynamic_cast<SpriteExt*>(&sprite);
    node = &sprite;
    shadow = levelSprite ? levelSprite->GetShadow() : nullptr;
    marker = sprite.GetFirstChild();
}

bool MetagameObjectInfo::HasBasicImage() const
{
    return HasImage(name + BasicSuffix);
}

utf8string MetagameObjectInfo::GetObjectImageName() const
{
    for (const MetagameProductInfo& product : products)
    {
        if (!IsOwned(product) || product.colors.empty())
            continue;
        if (const utf8string color = product.IsFree() ? product.colors.front() : product.FindColorInUse();
            !color.empty())
            return color;
    }

    if (HasBasicImage())
        return name + BasicSuffix;
    return IsObjectVisible() ? utf8string() : name + LockedSuffix;
}

utf8string MetagameObjectInfo::GetShadowImageName(const utf8string& productId, bool ignorePrices,
                                                  bool lockedVariant) const
{
    if (productId.Contains(BasicSuffix))
        return productId + ShadowSuffix;
    if (!ignorePrices && std::ranges::none_of(products, &IsOwned))
        return {};

    for (const utf8string& owner : {productId, name})
    {
        if (const utf8string candidate = owner + ShadowSuffix + (lockedVariant ? LockedSuffix : "");
            HasImage(candidate))
            return candidate;
    }
    return {};
}

PointF MetagameObjectInfo::GetProductParticlePos(const utf8string& productId) const
{
    const auto product = std::ranges::find(products, productId, &MetagameProductInfo::productName);
    return IsObjectVisible() && product != products.end() ? product->particlePosition : NoParticlePosition;
}

void MetagameObjectInfo::ShowMarker(bool shown, const utf8string& productId) const
{
    GameNode* shownMarker = marker.Get();
    if (!shownMarker)
        return;

    shownMarker->SetVisible(shown);
    if (shown)
    {
        const PointF position = GetProductParticlePos(productId);
        shownMarker->SetLocation(position.x, position.y);
    }
}

void MetagameObjectInfo::UpdateObjectAppearance() const
{
    const bool isUnlocked = IsObjectVisible();
    const utf8string image = GetObjectImageName();
    const utf8string productId = GetProductOfImage(image);
    const bool showsBasic = image.Contains(BasicSuffix);
    const bool showsOther =
        isUnlocked ? !showsBasic && !image.empty() : image.Contains(LockedSuffix) && HasImage(image);

    // At full size, as a preview may have been cancelled in the middle of its pop.
    ShowImage(node.Get(), showsBasic || showsOther ? image : utf8string(), 1);
    ShowMarker(showsOther, productId);

    const utf8string shadowImage = GetShadowImageName(productId, false, !isUnlocked && !HasBasicImage());
    ShowImage(shadow.Get(), !image.empty() && HasImage(shadowImage) ? shadowImage : utf8string(), 1);
}

void MetagameObjectInfo::ChangeItem(const utf8string& color, Modifier& animations) const
{
    const SmartPtr<Sprite> sprite = node.Lock();
    if (!sprite || color.empty())
        return;

    const utf8string productId = color.Substr(0, color.RFindCodePoint('_'));
    ShowImage(sprite.Get(), color, 0);
    ShowImage(shadow.Get(), GetShadowImageName(productId, true, false), 0);
    ShowMarker(true, productId);

    const ModifierPtr effects = animations.AddGroup(color);
    for (const PointF& offset : GetBurstOffsets(name))
    {
        const PointF position = sprite->GetLocation() + offset;
        effects->Add(CreateParticleBurst(sprite->GetParent(), "metagameItemChange", position, BurstScale));
    }
    effects->Add(ModifierScale::CreateTo(sprite, 1, PopMs));
    if (!shadow.IsExpired())
        effects->AtEndGroup(color)->Add(ModifierScale::CreateTo(shadow, 1, PopMs));
}
