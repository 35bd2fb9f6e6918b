#include "engine/io/archives/Decompression.h"

#include <brotli/decode.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace QV
{
namespace
{

/// Content rarely shrinks more than this many times, and a small buffer costs nothing.
constexpr size_t plausibleRatio = 16;
constexpr size_t leastDoubtfulSize = 1u << 20;
constexpr size_t trialGrowth = 4;

struct Decoded
{
    bool isFull = false;
    bool hasEnded = false;
};

Decoded DecodeBrotli(std::span<const uint8_t> input, std::span<uint8_t> output)
{
    size_t written = output.size();
    const BrotliDecoderResult result = BrotliDecoderDecompress(input.size(), input.data(), &written, output.data());
    return {written == output.size(), result == BROTLI_DECODER_RESULT_SUCCESS};
}

Decoded DecodeZlib(std::span<const uint8_t> input, std::span<uint8_t> output)
{
    uLongf written = output.size();
    const int result = uncompress(output.data(), &written, input.data(), input.size());
    return {written == output.size(), result == Z_OK};
}

Decoded Decode(StorageMethod method, std::span<const uint8_t> input, std::span<uint8_t> output)
{
    switch (method)
    {
    case StorageMethod::Brotli:
        return DecodeBrotli(input, output);
    case StorageMethod::Lzma:
        return {DecompressLzma(ArchiveFormat::lzmaProperties, input, output) == LzmaResult::Ok, true};
    case StorageMethod::Zlib:
        return DecodeZlib(input, output);
    default:
        return {};
    }
}

LzmaResult ToLzmaFailure(lzma_ret code)
{
    switch (code)
    {
    case LZMA_MEM_ERROR:
        return LzmaResult::MemoryError;
    case LZMA_OPTIONS_ERROR:
        return LzmaResult::Unsupported;
    case LZMA_OK:
    case LZMA_BUF_ERROR:
    case LZMA_STREAM_END:
        return LzmaResult::InputEnded;
    default:
        return LzmaResult::DataError;
    }
}

} // namespace

LzmaResult DecompressLzma(std::span<const uint8_t, lzmaPropertiesSize> properties, std::span<const uint8_t> input,
                          std::span<uint8_t> output)
{
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (const lzma_ret code = lzma_properties_decode(filters, nullptr, properties.data(), properties.size());
        code != LZMA_OK)
    {
        return ToLzmaFailure(code);
    }
    const std::unique_ptr<lzma_options_lzma, decltype(&std::free)> options(
        static_cast<lzma_options_lzma*>(filters[0].options), &std::free);

    // No match reaches further back than the output is long, so a larger dictionary would only cost memory.
    options->dict_size = static_cast<uint32_t>(std::min<size_t>(options->dict_size, output.size()));
    options->dict_size = std::max<uint32_t>(options->dict_size, LZMA_DICT_SIZE_MIN);

    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_ret code = lzma_raw_decoder(&stream, filters);
    if (code != LZMA_OK)
    {
        return ToLzmaFailure(code);
    }
    stream.next_in = input.data();
    stream.avail_in = input.size();
    stream.next_out = output.data();
    stream.avail_out = output.size();
    while (code == LZMA_OK && stream.avail_out > 0)
    {
        code = lzma_code(&stream, LZMA_RUN);
    }
    const bool isFull = stream.avail_out == 0;
    lzma_end(&stream);
    return isFull ? LzmaResult::Ok : ToLzmaFailure(code);
}

const char* GetLzmaResultName(LzmaResult result)
{
    constexpr const char* names[] = {"SZ_OK", "SZ_ERROR_DATA", "SZ_ERROR_MEM", "SZ_ERROR_UNSUPPORTED",
                                     "SZ_ERROR_INPUT_EOF"};
    return names[static_cast<size_t>(result)];
}

bool IsCredibleSize(StorageMethod method, std::span<const uint8_t> input, size_t claimedSize)
{
    if (claimedSize > maxUnpackedSize)
    {
        return false;
    }
    for (size_t size = std::max(input.size() * plausibleRatio, leastDoubtfulSize); size < claimedSize;
         size *= trialGrowth)
    {
        std::vector<uint8_t> trial(size);
        if (!Decode(method, input, trial).isFull)
        {
            return false;
        }
    }
    return true;
}

bool Decompress(StorageMethod method, std::span<const uint8_t> input, std::span<uint8_t> output)
{
    const Decoded decoded = Decode(method, input, output);
    return decoded.isFull && decoded.hasEnded;
}

} // namespace QV
