#include "engine/platform/audio/AudioKit.h"
#include "engine/platform/audio/SoundDecoder.h"
#include "tests/engine/platform/support/Damage.h"
#include "tests/engine/platform/support/Loopback.h"
#include "tests/engine/platform/support/Media.h"

#include <gtest/gtest.h>

using namespace Audio;
using namespace QV::Testing;

namespace
{

class DamagedSoundTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FSOUND_Init(44100, 1)); }
    void TearDown() override { FSOUND_Close(); }

    bool PlayAsSample(std::span<const std::byte> file)
    {
        const SampleHandle sample = FSOUND_Sample_Load(file);
        if (sample == SampleHandle::None)
            return false;

        EXPECT_NE(FSOUND_PlaySound(sample), noChannel);
        output.Listen(1);
        FSOUND_Sample_Free(sample);
        return true;
    }

    /// Music is decoded bit by bit, and jumps when it is resumed or loops.
    static void DecodeAsStream(std::span<const std::byte> file)
    {
        SoundDecoder decoder({file.begin(), file.end()});
        if (decoder.GetError() != Error::None)
            return;

        std::array<std::int16_t, 256> block;
        for (const int frame : {1500, 0})
        {
            decoder.Seek(frame);
            EXPECT_LE(decoder.Read(block), block.size());
        }
    }

    Loopback output;
};

TEST_F(DamagedSoundTest, PlaysOrIsRefused)
{
    ReadDamagedCopies({ReadMedia("blip.mp3"), ReadMedia("blip.ogg")}, FileKind::Binary, [&](const std::string& bytes) {
        const auto file = std::as_bytes(std::span(bytes));
        DecodeAsStream(file);
        return PlayAsSample(file);
    });
}

} // namespace
