#pragma once

#include "engine/core/WeakPtr.h"
#include "source/scenes/decoration/MetagameProductInfo.h"

namespace QV
{
class GameNode;
class Modifier;
class Sprite;
} // namespace QV

/// One thing in the decoration room that the player may choose a product and a colour for. The choices live in the
/// current profile; the nodes belong to the room, and any of them may be missing.
///
/// Its pictures are in the section "metagame": one for each colour, under the colour's id; NAME_basic, shown until
/// something is bought; NAME_locked, shown without that until the object's day; and those names with "_shadow".
class MetagameObjectInfo
{
public:
    struct Choice
    {
        int productIndex = 0;
        QV::utf8string color;
    };

    MetagameObjectInfo(QV::utf8string name, const QV::LuaVar& description);

    const QV::utf8string& GetName() const { return name; }
    bool IsFree() const { return isFree; }
    const std::vector<MetagameProductInfo>& GetProducts() const { return products; }
    /// Null for an index outside the list.
    const MetagameProductInfo* GetProduct(int index) const;
    bool HasFreeProduct() const;

    // Progress and choices

    /// Whether the day that unlocks it is completed.
    bool IsObjectVisible() const;
    /// That day's running number in the whole game.
    int GetUnlockDayNumber() const;
    /// What is in use, else the first product's first colour.
    Choice GetCurrentChoice() const;
    /// Puts a colour of one of its products in use, in place of whatever was.
    void ApplyChoice(const MetagameProductInfo& product, const QV::utf8string& color) const;

    // Appearance

    /// Takes the sprite, its shadow, and its first child as the marker.
    void Bind(QV::Sprite& sprite);
    /// Shows what the profile says.
    void UpdateObjectAppearance() const;
    /// Previews the colour. The effects run under `animations`, in a group that has the colour's id as its name.
    void ChangeItem(const QV::utf8string& color, QV::Modifier& animations) const;

private:
    int GetUnlockShift() const;
    void ReleaseCurrentChoice() const;

    bool HasBasicImage() const;
    // These two give a resource id without its section, or nothing.
    QV::utf8string GetObjectImageName() const;
    QV::utf8string GetShadowImageName(const QV::utf8string& productId, bool ignorePrices, bool lockedVariant) const;
    void ShowMarker(bool shown, const QV::utf8string& productId) const;
    QV::PointF GetProductParticlePos(const QV::utf8string& productId) const;

    QV::utf8string name;
    int visibleAfterRoom = 1;
    int visibleAfterDay = 1;
    bool isFree = false;
    std::vector<MetagameProductInfo> products;

    QV::WeakPtr<QV::Sprite> node;
    QV::WeakPtr<QV::Sprite> shadow;
    QV::WeakPtr<QV::GameNode> marker;
};
