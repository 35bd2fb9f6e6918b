#pragma once

#include "engine/scene/modifiers/Axes.h"
#include "engine/ui/Sprite.h"

namespace PyroParticles
{
class IPyroParticleEmitter;
}

namespace QV
{
class ParticleLibrary;

/// A sprite that plays one emitter of a particle library, once it is started.
///
/// It is over when it has had particles and then none for its idle limit. It then starts again if it loops; otherwise
/// it calls the hook "onFinished" and, by default, removes itself. With no library or no such emitter it stays empty.
/// Moving the node moves all its particles; moving the emission point leaves a trail.
class ParticleEffect : public Sprite
{
public:
    /// The library may be empty. Selects its first emitter, or the one that is given.
    explicit ParticleEffect(std::shared_ptr<ParticleLibrary> library = nullptr, int emitterIndex = 0);
    ParticleEffect(std::shared_ptr<ParticleLibrary> library, const utf8string& emitterName);
    ParticleEffect(const ParticleEffect&) = delete;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Tick(int ms) override;
    void Render(Graphics& graphics) override;
    utf8string ToString() const override;

    /// For the next Start. An emitter that the library lacks keeps the selection.
    void SetEmitter(const utf8string& name);
    void SetEmitterByIndex(int index);
    const utf8string& GetEmitterName() const { return emitterName; }

    void Start();
    /// The particles vanish at once, and no hook is called.
    void Stop();
    bool IsPlaying() const { return playing; }
    int GetParticleCount() const;
    /// Runs ahead by that time, now and at every later Start.
    void AddInitialTime(int ms);

    /// While off, no particles are born and the live ones run out.
    void SetEmitterEnabled(bool value) { emitterEnabled = value; }
    void SetRemoveWhenFinished(bool value) { removeWhenFinished = value; }
    void SetLoop(bool value) { loop = value; }
    void SetSpeedMultiplier(float value) { speedMultiplier = value; }
    /// In ms; with a negative limit the effect is never over.
    int GetMaxIdleTime() const;
    void SetMaxIdleTime(int ms);
    void NeverMaxIdleTime() { maxIdleTime = -1; }

    /// In the effect's own frame.
    PointF GetEmitterPosition() const { return emissionPoint; }
    void SetEmitterPosition(float x, float y) { emissionPoint = {x, y}; }
    /// A ModifierLocation::Writer that moves the emission point of an effect, and leaves other nodes alone.
    static void SetEmissionPoint(GameNode& node, PointF position, Axes axes);

private:
    void SetupEmitter(const LuaVar& description);
    void SetupTimes(const LuaVar& description);
    void ResetTimers();
    void Advance(float seconds);
    void AdvanceInSubSteps(float seconds);
    void Step(float seconds, PointF point);
    float ToSimulatedSeconds(int ms) const;
    bool IsOver() const;
    void Finish();

    std::shared_ptr<PyroParticles::IPyroParticleEmitter> instance;
    std::shared_ptr<ParticleLibrary> library;
    utf8string emitterName;
    bool playing = false;
    bool emitterEnabled = true;
    bool removeWhenFinished = true;
    bool loop = false;
    // Times are simulated seconds.
    float initialTime = 0;
    /// Since it last had particles; empty when it never had any.
    std::optional<double> idleTime;
    float maxIdleTime = 0.1f;
    float speedMultiplier = 1;
    PointF emissionPoint;
    PointF previousPoint;
    /// The next step leaves no trail from the previous point.
    bool resetPending = true;
};
} // namespace QV
