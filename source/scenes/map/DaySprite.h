#pragma once

#include "engine/scene/Modifier.h"
#include "engine/ui/controls/Switch.h"

#include <array>

class EpisodeSprite;
class MapScene;
struct ShiftStatistics;

/// One day on the map: its number, its stars (diamonds on a challenge day) and its markers. The checked day is the
/// selected one. Its tag is its shift number.
///
/// The description gives "episodeId" and "indexId"; every other key may also come from the entry "setupId" of the
/// global "setups", by default "day_button".
class DaySprite : public QV::Switch
{
public:
    DaySprite();

    static void RegisterLuaClass(QV::LuaState* state);

    void Setup(const QV::LuaVar& description) override;
    /// A day never shows a button's tint.
    void UpdateStateFrame() override;

    /// Also takes the episode's "onCheckedChanged" as its own handler.
    void AttachToMap(MapScene& map, const EpisodeSprite& episode);

    /// Shows the record, and hangs on `chain` what the player has not seen yet: the unlocking and each new star. It
    /// notes those in the record, which the caller saves. Returns the end of that sequence.
    QV::ModifierPtr UpdateProgress(ShiftStatistics& record, QV::ModifierPtr chain);
    /// Unlocked, and not yet shown so.
    bool IsNewlyUnlocked(const ShiftStatistics& record) const;

    /// Null before Setup.
    QV::Sprite* GetGlow() const { return glow.Get(); }

private:
    struct Looks;

    static constexpr int StarCount = 3;

    void AddParts(const Looks& looks);
    QV::SmartPtr<QV::Sprite> AddPart(const QV::utf8string& imageId, QV::PointF position, bool shown);
    void AddNumber(const Looks& looks);

    bool IsUnlocked() const;
    /// Moves `chain` on to where the stars follow, and returns the end of the pulse.
    QV::ModifierPtr PlayUnlocking(QV::ModifierPtr& chain);
    QV::ModifierPtr RevealStar(int number, const QV::ModifierPtr& chain);

    int episodeId = 1;
    int indexId = 1;
    bool isChallengeShift = false;
    QV::WeakPtr<MapScene> mapScene;

    std::array<QV::SmartPtr<QV::Sprite>, StarCount> stars;
    QV::SmartPtr<QV::Sprite> availableOverlay;
    QV::SmartPtr<QV::Sprite> glow;
    QV::SmartPtr<QV::Sprite> mouseIcon;
    /// On a regular day whose challenge was met.
    QV::SmartPtr<QV::Sprite> challengeStar;
};
