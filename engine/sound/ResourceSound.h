#pragma once

#include "engine/io/resources/Reclaimable.h"
#include "engine/sound/ResourceAudio.h"

namespace QV
{
/// The resource kind "Sound": a sound effect with the keys "volume", "panning" and "pitch". MP3 is tried first.
class ResourceSound : public ResourceAudio
{
public:
    void Setup(const LuaVar& description) override;
    void Load(ResourceManager* manager) override;
    void Unload() override;
    bool IsLoaded() const override { return sound.IsAlive(); }
    std::shared_ptr<Sound> GetSound() const override { return sound.Get(); }

private:
    Reclaimable<Sound> sound;
    float volume = 0.5f;
    /// A factor on the pan of each play, hence 1 and not 0.
    float panning = 1;
    float pitch = 1;
};
} // namespace QV
