#include "source/cm/effects/CoinFlight.h"

#include "engine/core/Numeric.h"
#include "engine/particles/ParticleLibrary.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/effects/RemovalMarker.h"

using namespace QV;

namespace
{

constexpr float StartEffectScale = 2;
/// How long the hidden coin stays in the tree.
constexpr int LingerMs = 4000;

utf8string GetTailName(const CoinFlight& flight)
{
    if (utf8string name; flight.description.Read("tailEffect", name))
        return name;
    const LuaVar names = flight.description.GetField("tailEffects");
    return names.GetAt(std::min(names.Length(), flight.tailEffectIndex)).ToString();
}

std::shared_ptr<ModifierFollow> CreateArc(const CoinFlight& flight, NodeArg node, const PointF& from, GameNode& target)
{
    const PointF bow(0, -flight.height);
    return ModifierFollow::Create(node, target, from, bow, {}, bow, flight.durationMs);
}

SmartPtr<ParticleEffect> AddTail(const CoinFlight& flight, Modifier& start, Sprite& origin, const PointF& from,
                                 GameNode& target)
{
    const std::shared_ptr<ParticleLibrary> library = GetEffectLibrary();
    const PointF centre = origin.GetLocalCenter();
    const utf8string startEffect = flight.description.Get("startEffect", "deliver_bonus_start");
    start.Add(ModifierParticles::Create(origin, library, startEffect, centre.x, centre.y, StartEffectScale));

    // An effect that never has particles would never remove itself.
    const utf8string name = GetTailName(flight);
    if (!library || !library->HasEmitter(name))
        return nullptr;

    const auto tail = MakeSmart<ParticleEffect>(library, name);
    const PointF place = target.GetParent()->ToNodeLocal(from.x, from.y);
    tail->SetEmitterPosition(place.x, place.y);
    target.GetParent()->AddChild(tail.Get());

    const std::shared_ptr<ModifierFollow> arc = CreateArc(flight, tail, from, target);
    arc->SetWriter(&ParticleEffect::SetEmissionPoint);
    start.Add(arc)->Also(ModifierFunction::CreateBound(tail, &ParticleEffect::Start));
    return tail;
}

SmartPtr<Sprite> AddCoin(const CoinFlight& flight, const PointF& from, GameNode& parent)
{
    const PointF place = parent.ToNodeLocal(from.x, from.y);
    const auto coin = MakeSmart<Sprite>(place.x, place.y);
    parent.AddChild(coin.Get());
    coin->SetAnchorType(Anchor::Center);
    coin->Setup(flight.description);
    coin->SetScale(flight.startScale);
    return coin;
}

} // namespace

void CoinFlight::Launch(Modifier& start, Sprite& origin, GameNode& target) const
{
    if (!target.GetParent())
        return;

    const PointF from = origin.GetScreenCenter() + ToPoint(description.GetField("startOffset"));
    const bool tailOn = withTail && !description.GetGlobals().GetField("isPhone");
    const SmartPtr<ParticleEffect> tail = tailOn ? AddTail(*this, start, origin, from, target) : nullptr;
    const SmartPtr<Sprite> coin = AddCoin(*this, from, *target.GetParent());

    const int frameTime = description.GetField("setup").Get("theFrameTime", 0);
    start.Add(ModifierFrame::Create(coin, frameTime, ModifierFrame::Forever));
    start.Add(CreateArc(*this, coin, from, target));

    const int cruiseMs = Truncate(static_cast<double>(durationMs) - scaleUpMs - scaleDownMs);
    const ModifierPtr landing = start.Add(ModifierScale::CreateTo(coin, midScale, scaleUpMs))
                                    ->Add(ModifierDelay::Create(cruiseMs))
                                    ->Add(ModifierScale::CreateTo(coin, endScale, scaleDownMs));
    if (tail)
        landing->Add(ModifierFunction::CreateBound(tail, &ParticleEffect::SetEmitterEnabled, false));
    landing->Add(ModifierVisible::Create(coin, ModifierVisible::Hide))
        ->Add(ModifierDelay::Create(LingerMs))
        ->Add(ModifierFunction::CreateBound(coin, &MarkNodeReadyForRemove));
}
