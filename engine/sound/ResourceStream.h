#pragma once

#include "engine/io/resources/Reclaimable.h"
#include "engine/sound/ResourceAudio.h"

namespace QV
{
/// The resource kind "Stream": a piece of music with the key "volume". Ogg Vorbis is tried first.
class ResourceStream : public ResourceAudio
{
public:
    void Setup(const LuaVar& description) override;
    void Load(ResourceManager* manager) override;
    void Unload() override;
    bool IsLoaded() const override { return stream.IsAlive(); }
    std::shared_ptr<SoundStream> GetStream() const override { return stream.Get(); }

private:
    Reclaimable<SoundStream> stream;
    float volume = 0.5f;
};
} // namespace QV
