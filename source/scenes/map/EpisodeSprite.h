#pragma once

#include "source/cm/world/sprite/SpriteExt.h"

class DaySprite;
class MapScene;
class ShopButton;
class SurpriseBoxSprite;

/// One episode's stretch of the map; its tag is the episode's number. Its content is the "levelDesc" of
/// "script/rooms/mapN.lua", in which names have a meaning:
///
///   a SpriteExt "background"   gives the episode its size
///   a SpriteExt "pin_N..."     appears when shift N is completed
///   two SpriteExts "cloud..."  drift across the sky
///   a SpriteExt "fullshop_..." is there only for a player who has bought the whole shop
///   a Button "...shop..."      becomes the ShopButton
class EpisodeSprite : public SpriteExt
{
public:
    using Pins = std::vector<QV::SmartPtr<SpriteExt>>;

    EpisodeSprite();
    ~EpisodeSprite() override;

    /// Loads the room anew, and ties its days to the map.
    void OnShow(MapScene& map);

    /// By shift, without the daily ones. A day that the room lacks is null.
    const std::vector<QV::SmartPtr<DaySprite>>& GetDays() const { return days; }
    /// Null, or empty, for a shift that is not on the map.
    DaySprite* GetDay(int shift) const { return HasShift(shift) ? days[shift - 1].Get() : nullptr; }
    Pins GetPins(int shift) const { return HasShift(shift) ? pinsByDay[shift - 1] : Pins(); }
    /// Null when the room has none.
    ShopButton* GetShopButton() const { return shopButton.Get(); }
    const std::vector<QV::SmartPtr<SurpriseBoxSprite>>& GetSurpriseBoxes() const { return surpriseBoxes; }

private:
    bool HasShift(int shift) const { return shift >= 1 && shift <= static_cast<int>(days.size()); }
    int CountOwnedUpgradeGroups() const;

    void ClearRoom();
    void ClassifyNode(QV::GameNode& node, MapScene& map, bool ownsFullShop);
    void FileDay(DaySprite& day, MapScene& map);
    void FileScenery(SpriteExt& sprite, bool ownsFullShop);
    void ReplaceShopButton(QV::Sprite& placeholder);
    void SortRoom();
    void OnShopClick();

    std::vector<QV::SmartPtr<DaySprite>> days;
    std::vector<Pins> pinsByDay;
    QV::SmartPtr<ShopButton> shopButton;
    std::vector<QV::SmartPtr<SurpriseBoxSprite>> surpriseBoxes;
    QV::SmartPtr<SpriteExt> cloudA;
    QV::SmartPtr<SpriteExt> cloudB;
};
