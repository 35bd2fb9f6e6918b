#include "engine/graphics/video/TheoraTrack.h"

#include "engine/io/images/PixelBuffer.h"

#include <algorithm>
#include <array>

namespace QV
{
namespace
{
constexpr int fractionBits = 16;

/// What each value of a plane adds to a colour channel, in 16.16 fixed point.
constexpr std::array<int, 256> MakeTable(int zero, float factor)
{
    std::array<int, 256> table{};
    for (int value = 0; value < 256; ++value)
        table[value] = static_cast<int>(static_cast<float>(value - zero) * factor * (1 << fractionBits));
    return table;
}

constexpr auto lumaTable = MakeTable(16, 1.164f);
constexpr auto redFromV = MakeTable(128, 1.596f);
constexpr auto greenFromV = MakeTable(128, 0.813f);
constexpr auto greenFromU = MakeTable(128, 0.391f);
constexpr auto blueFromU = MakeTable(128, 2.018f);

std::uint8_t ToChannel(int fixedPoint)
{
    return static_cast<std::uint8_t>(std::clamp(fixedPoint >> fractionBits, 0, 255));
}

int RoundDownToEven(ogg_uint32_t value)
{
    return static_cast<int>(value & ~1u);
}

const unsigned char* GetRow(const th_img_plane& plane, int y)
{
    return plane.data + static_cast<std::ptrdiff_t>(y) * plane.stride;
}
} // namespace

TheoraTrack::TheoraTrack(ogg_page& firstPage) : OggTrack(firstPage)
{
    th_info_init(&info);
    th_comment_init(&comment);
}

TheoraTrack::~TheoraTrack()
{
    th_decode_free(decoder);
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
}

bool TheoraTrack::ReadHeader(ogg_packet& packet)
{
    return th_decode_headerin(&info, &comment, &setup, &packet) > 0;
}

int TheoraTrack::GetWidth() const
{
    return RoundDownToEven(info.frame_width + info.pic_x + 1) - RoundDownToEven(info.pic_x);
}

int TheoraTrack::GetHeight() const
{
    return RoundDownToEven(info.frame_height + info.pic_y + 1) - RoundDownToEven(info.pic_y);
}

bool TheoraTrack::StartDecoding()
{
    decoder = th_decode_alloc(&info, setup);
    int postProcessingLevel = 0;
    return decoder && th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &postProcessingLevel, sizeof(int)) == 0;
}

std::optional<double> TheoraTrack::DecodePicture()
{
    ogg_packet packet;
    while (NextPacket(packet))
    {
        // Keeps the time right after lost pages.
        if (packet.granulepos >= 0)
            th_decode_ctl(decoder, TH_DECCTL_SET_GRANPOS, &packet.granulepos, sizeof(packet.granulepos));

        ogg_int64_t granulePosition = 0;
        if (th_decode_packetin(decoder, &packet, &granulePosition) >= 0)
            return th_granule_time(decoder, granulePosition);
    }
    return std::nullopt;
}

void TheoraTrack::ConvertPicture(const PixelBuffer& target)
{
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(decoder, planes) != 0)
        return;

    const auto& [luma, chromaU, chromaV] = planes;
    const int chromaShiftX = chromaU.width < luma.width ? 1 : 0;
    const int chromaShiftY = chromaU.height < luma.height ? 1 : 0;
    const int left = RoundDownToEven(info.pic_x);
    const int top = RoundDownToEven(info.pic_y);
    // With a picture offset the target reaches beyond the planes.
    const int right = std::min(left + target.width, luma.width);
    const int bottom = std::min(top + target.height, luma.height);

    for (int y = top; y < bottom; ++y)
    {
        const unsigned char* lumaRow = GetRow(luma, y);
        const unsigned char* uRow = GetRow(chromaU, y >> chromaShiftY);
        const unsigned char* vRow = GetRow(chromaV, y >> chromaShiftY);
        std::uint8_t* out = target.pixels + static_cast<std::ptrdiff_t>(y - top) * target.pitch;
        for (int x = left; x < right; ++x)
        {
            const int brightness = lumaTable[lumaRow[x]];
            const int u = uRow[x >> chromaShiftX];
            const int v = vRow[x >> chromaShiftX];
            *out++ = ToChannel(brightness + redFromV[v]);
            *out++ = ToChannel(brightness - greenFromU[u] - greenFromV[v]);
            *out++ = ToChannel(brightness + blueFromU[u]);
            *out++ = UINT8_MAX;
        }
    }
}
} // namespace QV
