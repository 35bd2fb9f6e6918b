#include "source/game/level/Introductions.h"

#include "engine/core/text/Format.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/level/MorLevel.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/Tray.h"

using namespace QV;

namespace
{

constexpr float SameRowDistance = 25;
constexpr float FaintestAlpha = 0.1f;

PointF GetIntroductionPosition(const Level& level, const GameNode& object)
{
    if (const LuaVar given = object.GetLuaField("introductionPos"))
        return ToPoint(given);
    return object.GetCenter() - (level.GetTopLayer() ? level.GetTopLayer()->GetCenter() : PointF());
}

bool CanBeSeen(const Sprite& object)
{
    return object.IsVisible() && object.GetAlpha() > FaintestAlpha;
}

} // namespace

bool IntroductionOrder(const PointF& a, const PointF& b)
{
    return std::abs(a.y - b.y) < SameRowDistance ? a.x < b.x : a.y < b.y;
}

Introductions::Introductions(MorLevel& level, MorPlayer& player)
    : level(level), player(player), room(player.GetRoom()), chain(level.GetAnimationRoot())
{
}

void Introductions::Play()
{
    IntroduceEntertainer();
    IntroduceTrays();

    std::vector<std::pair<PointF, SmartPtr<SpriteExt>>> objects;
    for (const SmartPtr<SpriteExt>& object : level.CollectInGameLayer<SpriteExt>())
        objects.emplace_back(GetIntroductionPosition(level, *object), object);
    SortForIntroduction(objects, [](const auto& entry) { return entry.first; });

    for (const auto& [position, object] : objects)
    {
        if (object != level.GetEntertainer())
            IntroduceObject(*object);
    }
    for (const auto& [position, object] : objects)
        IntroduceBoughtStyle(*object);
}

void Introductions::IntroduceEntertainer()
{
    const SpriteExt* entertainer = level.GetEntertainer();
    if (!entertainer || entertainer->introductionTextId.empty())
        return;
    if (MarkSeen("e" + IntToString(player.GetEpisode()) + "-" + entertainer->GetName()) && !IsFirstShift())
        Celebrate(*entertainer, entertainer->introductionTextId);
}

void Introductions::IntroduceTrays()
{
    for (const SmartPtr<Tray>& tray : level.GetTrays())
    {
        if (!tray->IsShown() || !MarkSeen("TRAY-" + IntToString(tray->GetMaxSize())))
            continue;
        if (tray->GetMaxSize() <= level.CalcValueI("maxTraySize"))
            continue;

        const auto celebrate = [weakTray = WeakPtr<Tray>(tray)](MorLevel* owner) {
            if (const SmartPtr<Tray> bigger = weakTray.Lock())
                owner->CreateUnlockAnimation({}, GetIntroductionPosition(*owner, *bigger), "BIGGER_TRAY", 0);
        };
        // It waits for the bar that the tray stands on, and holds nothing else up.
        chain->Add(ModifierDelay::Create(GetLuaGlobal("storyBarsDuration").ToInt()))
            ->Add(ModifierFunction::CreateBound(&level, celebrate));
    }
}

void Introductions::IntroduceObject(const SpriteExt& object)
{
    if (!object.introductionTextId.empty() && MarkSeen(object.GetName()) && !IsFirstShift() && CanBeSeen(object))
        Celebrate(object, object.introductionTextId);
}

void Introductions::IntroduceBoughtStyle(const SpriteExt& object)
{
    const LuaVar& table = object.GetLuaTable();
    const utf8string group = table.Get("upgradeGroup", "");
    if (group.empty() || !table.GetField("showBoughtEffect").Equals(Player::UpgradeOwned))
        return;

    player.MarkUpgradeShown(group);
    const utf8string textId = table.Get("shopBoughtTextId", "");
    if (textId.empty() || textId == "none" || player.HasShownBoughtEffect(group))
        return;

    if (CanBeSeen(object))
        Celebrate(object, textId);
    player.AddShownBoughtEffect(group);
}

bool Introductions::MarkSeen(const utf8string& thing)
{
    return player.seenIntroductionObjects.insert(room + "_" + thing).second;
}

bool Introductions::IsFirstShift() const
{
    return player.GetLevelIndex() <= 1;
}

void Introductions::Celebrate(const SpriteExt& object, const utf8string& textId)
{
    chain = level.CreateUnlockAnimation(chain, GetIntroductionPosition(level, object), textId, 0);
}
