#include "source/scenes/map/DaySprite.h"

#include "engine/core/text/Format.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/Label.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/common/SceneEffects.h"
#include "source/scenes/map/EpisodeSprite.h"
#include "source/scenes/map/MapScene.h"

using namespace QV;

namespace
{

// From the day's centre
constexpr PointF StarPositions[] = {{-42, -60}, {0, -70.5f}, {42, -60}};
constexpr PointF DiamondPositions[] = {{-40, 47}, {0.5f, 58.5f}, {41, 47}};
constexpr PointF NumberPosition{0, -20.5f};
constexpr PointF MousePosition{65, 42};
constexpr PointF ChallengeStarPosition{4, 47};
constexpr float GlowAlpha = 0.7f;

constexpr const char* Fanfare = "3star_score_reached:sound";
constexpr int PulseDelayMs = 200;
constexpr int OverlayFadeMs = 300;
constexpr int StarFadeMs = 250;
constexpr int StarPauseMs = 400;
constexpr float FireworksScale = 2;

} // namespace

struct DaySprite::Looks
{
    void Read(const LuaVar& table)
    {
        table.Read("mouseImage", mouseImage);
        table.Read("starImage", starImage);
        table.Read("glowImage", glowImage);
        table.Read("availableImage", availableImage);
        table.Read("challengeStarImage", challengeStarImage);
        table.Read("challengeGlowImage", challengeGlowImage);
        table.Read("levelLabelFont", levelLabelFont);
        FromLua(levelLabelColor, table.GetField("levelLabelColor"));
    }

    utf8string mouseImage = "day_mouse:map_scene";
    utf8string starImage = "day_star:map_scene";
    utf8string glowImage = "day_glow:map_scene";
    utf8string availableImage = "day_available_overlay:map_scene";
    utf8string challengeStarImage = "day_diamond:map_scene";
    utf8string challengeGlowImage = "day_challenge_glow:map_scene";
    utf8string levelLabelFont = "main_stroke_font:fonts@70";
    Color levelLabelColor{0x00004488u};
};

DaySprite::DaySprite()
{
    SetLuaClass("DaySprite");
    SetAnchorType(Anchor::Center);
}

void DaySprite::RegisterLuaClass(LuaState* state)
{
    LuaClass<DaySprite, Switch>(state, "DaySprite");
}

void DaySprite::Setup(const LuaVar& description)
{
    const LuaVar shared = GetLuaGlobal("setups").GetField(description.Get("setupId", "day_button"));
    if (shared.IsTable())
        Switch::Setup(shared);
    Switch::Setup(description);
    SetFireOnDown(false);
    SetHighlightAlpha(0);

    indexId = description.Get("indexId", 1);
    episodeId = description.Get("episodeId", 1);
    isChallengeShift = GetEpisodesConfig().IsChallengeShift(episodeId, indexId);
    SetTag(indexId);

    Looks looks;
    if (isChallengeShift)
        looks.availableImage = "day_challenge_available_overlay:map_scene";
    looks.Read(shared);
    looks.Read(description);
    AddParts(looks);
}

void DaySprite::AddParts(const Looks& looks)
{
    if (isChallengeShift)
        SetImageById("day_challenge_base:map_scene");
    else if (GetEpisodesConfig().HasChallenge(episodeId, indexId))
        SetImageById("day_event_base:map_scene");
    else
        SetImageById("day_base:map_scene");

    availableOverlay = AddPart(looks.availableImage, {}, false);
    for (int index = 0; index < StarCount; ++index)
    {
        stars[index] = isChallengeShift ? AddPart(looks.challengeStarImage, DiamondPositions[index], true)
                                        : AddPart(looks.starImage, StarPositions[index], true);
        stars[index]->SetTag(index);
    }
    if (!isChallengeShift)
        AddNumber(looks);

    glow = AddPart(isChallengeShift ? looks.challengeGlowImage : looks.glowImage, {}, false);
    glow->SetBlendMode(BlendMode::Additive);
    glow->SetAlpha(GlowAlpha);
    mouseIcon = AddPart(looks.mouseImage, MousePosition, false);
    challengeStar = AddPart(looks.challengeStarImage, ChallengeStarPosition, false);
}

SmartPtr<Sprite> DaySprite::AddPart(const utf8string& imageId, PointF position, bool shown)
{
    const auto part = MakeSmart<Sprite>(position.x, position.y);
    part->SetImageById(imageId);
    part->SetAnchorType(Anchor::Center);
    part->SetVisible(shown);
    AddChildShared(part);
    return part;
}

void DaySprite::AddNumber(const Looks& looks)
{
    const auto number = MakeSmart<Label>(looks.levelLabelFont, NumberPosition.x, NumberPosition.y);
    number->SetText(FormatGroupedNumber(std::max(GetEpisodesConfig().GetShiftNumber(episodeId, indexId), 1)));
    number->SetAnchorType(Anchor::Center);
    number->SetLayerColor(looks.levelLabelColor, 1);
    number->SetFlag(eGraphicsSettingsFlag::IgnoreParentsAlpha, true);
    // Rounded, it would jitter against its day while the map scrolls.
    number->SetRoundPos(false);
    AddChildShared(number);
}

void DaySprite::UpdateStateFrame()
{
    Switch::UpdateStateFrame();
    SetFeedbackAlpha(0);
}

void DaySprite::AttachToMap(MapScene& map, const EpisodeSprite& episode)
{
    mapScene = &map;
    GetLuaField("checkedChanged") = episode.GetLuaTable().GetField("onCheckedChanged");
}

bool DaySprite::IsUnlocked() const
{
    const Player* player = GetCurrentPlayer();
    return player && player->IsShiftUnlocked(episodeId, indexId);
}

bool DaySprite::IsNewlyUnlocked(const ShiftStatistics& record) const
{
    return IsUnlocked() && !record.unlockShown;
}

ModifierPtr DaySprite::UpdateProgress(ShiftStatistics& record, ModifierPtr chain)
{
    availableOverlay->SetVisible(IsUnlocked());
    mouseIcon->SetVisible(record.foundMouse);
    challengeStar->SetVisible(!isChallengeShift && record.challengeCompleted);
    SetEnabled(IsUnlocked());

    ModifierPtr end = chain;
    if (IsNewlyUnlocked(record))
    {
        end = PlayUnlocking(chain);
        record.unlockShown = true;
    }

    for (int number = 1; number <= StarCount; ++number)
    {
        const bool earned = number <= record.completionLevel;
        const bool shownBefore = number <= record.starsShown;
        stars[number - 1]->SetAlpha(earned && shownBefore ? 1 : 0);
        if (earned && !shownBefore)
        {
            record.starsShown = number;
            chain = RevealStar(number, chain);
            end = chain;
        }
    }
    return end;
}

ModifierPtr DaySprite::PlayUnlocking(ModifierPtr& chain)
{
    if (MapScene* map = mapScene.Get())
    {
        const EpisodesConfig& config = GetEpisodesConfig();
        if (IsMoreGamesEnabled() && config.IsCrossPromotionShift(episodeId, indexId))
            map->RequestCrossPromotion(config.GetCrossPromotionOrdinal(episodeId, indexId));
        if (GetCurrentPlayer()->GetEpisode() < episodeId)
            chain = chain->Add(ModifierFunction::CreateBound(map, &MapScene::ScrollToEpisode, episodeId));
    }

    const ModifierPtr pulseEnd = AddPulse(chain, this, PulseDelayMs);
    chain->Add(CreateModifierSound(Fanfare));
    // The day looks locked until its turn comes.
    availableOverlay->SetAlpha(0);
    chain = chain->Add(ModifierAlpha::CreateFromTo(availableOverlay, 0, 1, OverlayFadeMs));
    return pulseEnd;
}

ModifierPtr DaySprite::RevealStar(int number, const ModifierPtr& chain)
{
    Sprite& star = *stars[number - 1];
    const ModifierPtr pause =
        chain->Add(ModifierAlpha::CreateTo(star, 1, StarFadeMs))
            ->Also(CreateParticleBurst(GetParent(), "map_star_unlock", GetLocation() + star.GetLocation()))
            ->Also(CreateModifierSound(Format("coin%d:sound", number)))
            ->Add(ModifierDelay::Create(StarPauseMs));
    if (number < StarCount)
        return pause;

    return pause->Add(CreateParticleBurst(GetParent(), "3_star_fireworks", GetLocation(), FireworksScale))
        ->Also(CreateModifierSound(Fanfare));
}
