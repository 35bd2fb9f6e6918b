#pragma once

#include "engine/io/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundClasses.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "tests/engine/core/support/ScopedService.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"

namespace QV
{
/// Adds a sound manager whose mix can be measured to IoTest or a fixture derived from it. The services need an active
/// window by the first Listen, or all is silent.
///
///     AddSound("ding")->PlaySample();
///     EXPECT_NEAR(Listen().Frequency(), 440, 10);
template <class Fixture>
class WithSound : public Fixture
{
protected:
    WithSound() { RegisterSoundClasses(this->factory); }

    /// A resource of the section "default", at volume 1 unless `keys` differ. `media` is a file of tests/media.
    std::shared_ptr<Sound> AddSound(const std::string& id, const std::string& keys = "",
                                    const std::string& media = "tone440.mp3")
    {
        AddAudio("Sound", id, keys, media);
        return this->resources.GetSound(id);
    }

    std::shared_ptr<SoundStream> AddMusic(const std::string& id, const std::string& media, const std::string& keys = "")
    {
        AddAudio("Stream", id, keys, media);
        return this->resources.GetStream(id);
    }

    /// Updates the sound manager for no time, then mixes for that long.
    Testing::Recording Listen(int ms = 110)
    {
        soundManager.Update(0);
        return output.Listen(ms);
    }

    /// Lets that much time pass for both the sound manager and the mix.
    void PlayFor(int ms)
    {
        constexpr int frameMs = 10;
        for (; ms > 0; ms -= frameMs)
        {
            soundManager.Update(frameMs);
            output.Listen(frameMs);
        }
    }

    Testing::Loopback output;
    SoundManager soundManager{&this->lua};

private:
    void AddAudio(const std::string& kind, const std::string& id, const std::string& keys, const std::string& media)
    {
        const std::string file = id + "_" + media;
        this->content.Write(file, Testing::ReadMedia(media));
        this->AddResources("{class = '" + kind + "', id = '" + id + "', sections = 'default', file = '" + file +
                           "', volume = 1, " + keys + "}");
    }

    Testing::ScopedService<SoundManager> soundEntry{&Services::soundManager, &soundManager};
};
} // namespace QV
