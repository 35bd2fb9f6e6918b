#include "engine/graphics/video/TheoraData.h"
#include "engine/platform/audio/AudioKit.h"
#include "tests/engine/core/support/VirtualClock.h"
#include "tests/engine/graphics/support/GraphicsTest.h"
#include "tests/engine/platform/support/Damage.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"

namespace QV
{
namespace
{

using Testing::ReadMedia;

class DamagedVideoTest : public GraphicsTest
{
protected:
    /// A low rate, because nobody listens and mixing would take most of the time.
    static constexpr int mixRate = 8000;

    void SetUp() override { ASSERT_TRUE(FSOUND_Init(mixRate, 1)); }
    void TearDown() override { FSOUND_Close(); }

    /// A damaged time stamp or rate makes a valid video of any length, so the end is not waited for.
    void Watch(TheoraData& video)
    {
        constexpr int frameMs = 100;
        constexpr int maxFrames = 20;
        std::array<float, 2 * mixRate * frameMs / 1000> mix;
        for (int frame = 0; frame < maxFrames && !video.IsDone(); ++frame)
        {
            video.DecodeStep();
            Audio::RenderLoopback(mix);
            clock.Advance(frameMs);
        }
    }

    Testing::VirtualClock clock;
    Testing::Loopback output;
};

TEST_F(DamagedVideoTest, PlaysOrIsRefused)
{
    const std::vector samples = {ReadMedia("blip.ogv"), ReadMedia("blip444_silent.ogv")};
    Testing::ReadDamagedCopies(samples, Testing::FileKind::Binary, [&](const std::string& bytes) {
        content.Write("video.ogv", bytes);
        TheoraData video;
        EXPECT_TRUE(video.Open("video.ogv", &renderer));
        Watch(video);

        const bool hasPictures = video.GetFrame() != nullptr;
        const std::string log = TakeLog();
        EXPECT_TRUE(hasPictures || log.find("video.ogv") != log.npos) << "refused without a word";
        return hasPictures;
    });
}

} // namespace
} // namespace QV
