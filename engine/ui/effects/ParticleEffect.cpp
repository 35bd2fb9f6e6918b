#include "engine/ui/effects/ParticleEffect.h"

#include "engine/core/MissingContent.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/graphics/Graphics.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/particles/ParticleLibrary.h"
#include "engine/particles/ParticleManager.h"
#include "engine/platform/particles/IPyroParticleEmitter.h"
#include "engine/script/LuaClass.h"

namespace QV
{
namespace
{
constexpr float msPerSecond = 1000;
/// A longer step, or a farther jump of the emission point, would bunch the particles up, so it is divided.
constexpr float longestStep = 0.04f;
constexpr float farthestJump = 8;
constexpr float subStep = 0.01f;
/// Keeps an absurd speed or initial time from stalling the frame.
constexpr float longestAdvance = 600;
} // namespace

ParticleEffect::ParticleEffect(std::shared_ptr<ParticleLibrary> library, int emitterIndex) : library(std::move(library))
{
    SetLuaClass("ParticleEffect");
    SetEmitterByIndex(emitterIndex);
}

ParticleEffect::ParticleEffect(std::shared_ptr<ParticleLibrary> library, const utf8string& emitterName)
    : library(std::move(library))
{
    SetLuaClass("ParticleEffect");
    SetEmitter(emitterName);
}

void ParticleEffect::RegisterLuaClass(LuaState* state)
{
    LuaClass<ParticleEffect, Sprite>(state, "ParticleEffect")
        .Property("emitterEnabled", &ParticleEffect::emitterEnabled)
        .Property("removeWhenFinished", &ParticleEffect::removeWhenFinished)
        .Property("maxIdleTime", &ParticleEffect::GetMaxIdleTime, &ParticleEffect::SetMaxIdleTime)
        .Property("loop", &ParticleEffect::loop)
        .Property("speedMultiplier", &ParticleEffect::speedMultiplier)
        .Getter("playing", &ParticleEffect::IsPlaying)
        .Method("addInitialTime", &ParticleEffect::AddInitialTime)
        .Method("start", &ParticleEffect::Start)
        .Method("play", &ParticleEffect::Start)
        .Method("stop", &ParticleEffect::Stop)
        .Method("neverMaxIdleTime", &ParticleEffect::NeverMaxIdleTime)
        // Copied to the object, these two keys would hide the methods of the same names.
        .SkipSetupKeys({"play", "start"});
}

void ParticleEffect::Setup(const LuaVar& description)
{
    Sprite::Setup(description);
    SetupEmitter(description);
    SetupTimes(description);
    description.Read("loop", loop);
    if (description.Get("play|start|loop", false))
        Start();
    resetPending = true;
}

void ParticleEffect::SetupEmitter(const LuaVar& description)
{
    if (utf8string id; description.Read("library|particle", id))
    {
        const utf8string section = description.Get("section", "");
        ResourceManager* resources = GetServices().resourceManager;
        library = resources ? resources->GetParticleLibrary(section.empty() ? id : id + ":" + section) : nullptr;
    }

    const LuaVar emitter = description.GetField("emitter|default");
    if (emitter.IsString())
        SetEmitter(emitter.ToString());
    else
        SetEmitterByIndex(emitter.IsNumber() ? emitter.ToInt() : 0);
}

void ParticleEffect::SetupTimes(const LuaVar& description)
{
    if (description.Get("neverIdle", false))
        NeverMaxIdleTime();
    else if (description.Read("maxIdleTime", maxIdleTime) && maxIdleTime > 0)
        maxIdleTime /= msPerSecond;

    if (const int ms = description.Get("initialTime", 0); ms >= 1)
        AddInitialTime(ms);
}

utf8string ParticleEffect::ToString() const
{
    return Sprite::ToString() + " Num:" + std::to_string(GetParticleCount()) + "; ";
}

void ParticleEffect::SetEmitter(const utf8string& name)
{
    if (library && library->HasEmitter(name))
        emitterName = name;
    else if (library)
        ReportMissing("particle effect", name);
}

void ParticleEffect::SetEmitterByIndex(int index)
{
    if (library && library->HasEmitterIndex(index))
        emitterName = library->GetEmitterName(index);
}

void ParticleEffect::SetEmissionPoint(GameNode& node, PointF position, Axes axes)
{
    if (auto* effect = dynamic_cast<ParticleEffect*>(&node))
    {
        const PointF old = effect->emissionPoint;
        effect->emissionPoint = {axes.x ? position.x : old.x, axes.y ? position.y : old.y};
    }
}

int ParticleEffect::GetMaxIdleTime() const
{
    return Truncate(maxIdleTime * msPerSecond);
}

void ParticleEffect::SetMaxIdleTime(int ms)
{
    maxIdleTime = static_cast<float>(ms) / msPerSecond;
}

int ParticleEffect::GetParticleCount() const
{
    return instance ? instance->GetParticleCount() : 0;
}

void ParticleEffect::Start()
{
    ResetTimers();
    instance = library ? library->CreateEmitterInstance(emitterName) : nullptr;
    playing = instance != nullptr;
    if (initialTime > 0)
        Advance(initialTime);
}

void ParticleEffect::Stop()
{
    ResetTimers();
    instance.reset();
}

void ParticleEffect::ResetTimers()
{
    idleTime.reset();
    playing = false;
    resetPending = true;
}

float ParticleEffect::ToSimulatedSeconds(int ms) const
{
    return static_cast<float>(ms) * speedMultiplier / msPerSecond;
}

void ParticleEffect::AddInitialTime(int ms)
{
    Advance(ToSimulatedSeconds(ms));
    initialTime += ToSimulatedSeconds(ms);
}

void ParticleEffect::Advance(float seconds)
{
    if (!instance)
        return;

    if (resetPending || !emitterEnabled)
        previousPoint = emissionPoint;
    if (seconds > longestStep || Distance(previousPoint, emissionPoint) > farthestJump)
        AdvanceInSubSteps(std::min(seconds, longestAdvance));
    else
        Step(seconds, emissionPoint);

    previousPoint = emissionPoint;
    resetPending = !emitterEnabled;
}

void ParticleEffect::AdvanceInSubSteps(float seconds)
{
    const float count = std::ceil(seconds / subStep);
    for (float done = 0; done < count; ++done)
    {
        const PointF point = previousPoint + (emissionPoint - previousPoint) * ((done + 1) / count);
        Step(std::clamp(seconds - done * subStep, 0.0f, subStep), point);
    }
}

void ParticleEffect::Step(float seconds, PointF point)
{
    instance->Move(seconds, point.x, point.y, emitterEnabled);
    instance->Advance(seconds);

    // Noted for every sub-step: a short effect may be born and die within one long frame.
    if (instance->HasLiveParticles())
        idleTime = 0;
    else if (idleTime)
        *idleTime += seconds;
}

void ParticleEffect::Tick(int ms)
{
    if (!instance)
        return;

    Advance(ToSimulatedSeconds(ms));
    if (!IsOver())
        return;

    if (loop)
    {
        ResetTimers();
        instance->Restart();
        playing = true;
    }
    else
    {
        Finish();
    }
}

bool ParticleEffect::IsOver() const
{
    const int limitMs = GetMaxIdleTime();
    if (limitMs < 0 || !idleTime || instance->HasLiveParticles())
        return false;
    return std::trunc(*idleTime * msPerSecond) > static_cast<float>(limitMs) * speedMultiplier;
}

void ParticleEffect::Finish()
{
    const SmartPtr<ParticleEffect> self(this);

    Stop();
    CallLuaHandler("onFinished");
    if (removeWhenFinished)
        SetObsolete(true);
}

void ParticleEffect::Render(Graphics& graphics)
{
    Sprite::Render(graphics);

    ParticleManager* manager = instance && library ? library->GetManager() : nullptr;
    if (!manager)
        return;

    graphics.CopyFrom(*this);
    manager->SetGraphics(&graphics);
    instance->Render();
    manager->SetGraphics(nullptr);
}
} // namespace QV
