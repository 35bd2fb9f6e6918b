#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "tests/source/cm/support/LevelTest.h"

using namespace QV;

namespace
{

class LevelMusicTest : public LevelTest
{
protected:
    LevelMusicTest()
    {
        for (const std::string id : {"MUSIC_GAME", "MUSIC_M", "MUSIC_M_room1", "MUSIC_M_A_room1", "MUSIC_M_A",
                                     "MUSIC_M_B", "EVENT_B", "EVENT_C", "MUSIC_C", "MUSIC_D"})
        {
            // A file for each: the sound manager does not switch between streams of one file.
            std::filesystem::copy_file(MORSELLA_SOURCE_DIR "/tests/media/tone1000.ogg", content.Path(id + ".ogg"));
            AddResource("{class = 'Stream', sections = 'music', id = '" + id + "', file = '" + id + ".ogg'}");
        }
    }

    bool IsHeard(const utf8string& id)
    {
        GetCurrentLevel()->UpdateMusic();
        game.RunFor(100);
        const SoundManager& sound = *GetServices().soundManager;
        return !sound.IsPaused() && sound.GetPlayingStream() &&
               sound.GetPlayingStream() == GetServices().resourceManager->GetStream(id + ":music");
    }
};

TEST_F(LevelMusicTest, TheMostSpecificStreamPlays)
{
    LoadLevel();
    const std::pair<const char*, const char*> steps[] = {
        {"level:setMusicAndMood(5)", "MUSIC_GAME"},           {"level.music = 'M'", "MUSIC_M_room1"},
        {"level.musicMood = 'A'", "MUSIC_M_A_room1"},         {"level:setMusicAndMood('B')", "MUSIC_M_B"},
        {"level:setMusicAndMood{'M', 'C', true}", "EVENT_C"}, {"level:setMusicAndMood{mood = 'D'}", "MUSIC_D"},
        {"level:setMusicAndMood{'none', 'none'}", "MUSIC_D"}};

    for (const auto& [change, id] : steps)
    {
        Run(change);
        EXPECT_TRUE(IsHeard(id)) << change;
    }
    EXPECT_TRUE(IsTrue("level.quickFade"));
}

TEST_F(LevelMusicTest, FadesTakeTheTimesThatTheScriptsGive)
{
    LoadLevel();
    ASSERT_TRUE(IsHeard("MUSIC_GAME"));
    const auto next = GetServices().resourceManager->GetStream("MUSIC_D:music");
    Run("musicFadeDelay_quick = 400; musicFadeIn_quick = 1000; musicFadeIn_slow = 9000");

    const struct
    {
        const char* change;
        int ms;
        float volume;
    } steps[] = {{"level:setMusicAndMood{mood = 'D', quickFade = true, volume = 0.8}", 900, 0.4f},
                 {"", 700, 0.8f},
                 {"level:fadeMusic{0.4, 200}", 300, 0.4f},
                 {"level:fadeMusic{volume = 1, duration = 600}", 300, 0.7f},
                 {"level:fadeMusic{}", 500, 0.35f}};
    for (const auto& [change, ms, volume] : steps)
    {
        Run(change);
        GetCurrentLevel()->UpdateMusic();
        game.RunFor(ms);
        EXPECT_NEAR(next->GetLevel(), volume, 0.05) << change;
    }
}

TEST_F(LevelMusicTest, PausedMusicComesBack)
{
    LoadLevel();
    ASSERT_TRUE(IsHeard("MUSIC_GAME"));

    Run("level:pauseMusic(true)");
    game.RunFor(1100);
    EXPECT_FALSE(IsHeard("MUSIC_GAME"));
    Run("level:pauseMusic(false)");
    EXPECT_TRUE(IsHeard("MUSIC_GAME"));
}

} // namespace
