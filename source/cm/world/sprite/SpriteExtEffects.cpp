// Blinking, the particle effect and the looping sound.

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/ObjectFactory.h"
#include "engine/sound/Sound.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/sprite/SpriteExt.h"

using namespace QV;

namespace
{

constexpr int BlinkFadeInMs = 100;
constexpr int BlinkFadeOutMs = 50;
constexpr int BlinkFadedInMs = 0;
constexpr int BlinkFadedOutMs = 100;
constexpr int DefaultBlinkCount = 3;

SmartPtr<ParticleEffect> CreateEffectFromLibrary(utf8string libraryId, const LuaVar& description)
{
    if (utf8string section; description.Read("section", section))
        libraryId += ":" + section;

    ResourceManager* resources = GetServices().resourceManager;
    const std::shared_ptr<ParticleLibrary> library = resources ? resources->GetParticleLibrary(libraryId) : nullptr;
    if (!library)
        return nullptr;

    if (int index = 0; description.Read("effectIdx", index))
        return MakeSmart<ParticleEffect>(library, index);
    const utf8string emitterName = description.Get("effectName", "");
    return emitterName.empty() ? MakeSmart<ParticleEffect>(library) : MakeSmart<ParticleEffect>(library, emitterName);
}

SmartPtr<ParticleEffect> CreateEffect(const LuaVar& description)
{
    LuaVar source = description;
    if (description.IsTable())
        source = description.GetField(description.GetField("effect").IsString() ? "effect" : "effectId");

    if (source.IsString())
        return CreateEffectFromLibrary(source.ToString(), description);
    ObjectFactory* factory = GetServices().objectFactory;
    return factory ? factory->CreateObjectFromDescription<ParticleEffect>(source) : nullptr;
}

} // namespace

void SpriteExt::StartBlinkEx(float alphaA, float alphaB, int fadeInMs, int fadeOutMs, int fadedInMs, int fadedOutMs,
                             int count)
{
    GetLevelAnimationRoot()->Add(
        ModifierBlink::Create(this, alphaA, alphaB, fadeInMs, fadeOutMs, fadedInMs, fadedOutMs, count));
}

void SpriteExt::StartBlink(float alphaA, float alphaB, int count)
{
    StartBlinkEx(alphaA, alphaB, BlinkFadeInMs, BlinkFadeOutMs, BlinkFadedInMs, BlinkFadedOutMs, count);
}

void SpriteExt::StartBlinkCount(int count)
{
    StartBlink(1, 0, count);
}

void SpriteExt::StartBlinkDefault()
{
    StartBlinkCount(DefaultBlinkCount);
}

void SpriteExt::SetEffect(const LuaVar& description)
{
    const SmartPtr<SpriteExt> self = HoldSelf();

    if (effect)
        effect->SetObsolete(true);
    effect = CreateEffect(description);
    if (!effect)
        return;

    description.Apply("initialTime|effectInitialTime", effect.Get(), &ParticleEffect::AddInitialTime);
    SetEffectPosition(ToPoint(description.GetField("effectPos"), effect->GetLocation()));
    if (description.Get("effectAutoPlay", true))
        effect->Start();
    effect->SetRemoveWhenFinished(description.Get("effectRemoveOnFinish", false));
    AddChildShared(effect);
}

void SpriteExt::StartEffect()
{
    if (effect)
        effect->Start();
}

void SpriteExt::StopEffect()
{
    if (effect)
        effect->Stop();
}

void SpriteExt::SetEffectEnabled(bool enabled)
{
    if (!effect)
        return;

    if (enabled && !effect->IsPlaying())
        effect->Start();
    if (!effect->GetParent())
        AddChildShared(effect);
    effect->SetEmitterEnabled(enabled);
}

void SpriteExt::SetEffectPosition(const PointF& position)
{
    if (effect)
        effect->SetLocation(position.x, position.y);
}

void SpriteExt::LoopSample(const utf8string& soundId, float volume, float pan, float pitch)
{
    StopLoopSample();
    if (const std::shared_ptr<Sound> sound = FindSound(soundId))
    {
        sound->PlayLoop(soundId, volume, pan, pitch);
        loopSampleId = soundId;
    }
}

void SpriteExt::StopLoopSample()
{
    if (loopSampleId.empty())
        return;

    if (const std::shared_ptr<Sound> sound = FindSound(loopSampleId))
        sound->StopLoop(loopSampleId);
    loopSampleId.Clear();
}
