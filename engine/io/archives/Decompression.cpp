#include "engine/io/archives/Decompression.h"

#include <brotli/decode.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace QV
{
namespace
{

bool DecompressBrotli(std::span<const uint8_t> input, std::span<uint8_t> output)
{
    size_t written = output.size();
    const BrotliDecoderResult result = BrotliDecoderDecompress(input.size(), input.data(), &written, output.data());
    return result == BROTLI_DECODER_RESULT_SUCCESS && written == output.size();
}

bool DecompressZlib(std::span<const uint8_t> input, std::span<uint8_t> output)
{
    uLongf written = output.size();
    return uncompress(output.data(), &written, input.data(), input.size()) == Z_OK && written == output.size();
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

bool Decompress(StorageMethod method, std::span<const uint8_t> input, std::span<uint8_t> output)
{
    switch (method)
    {
    case StorageMethod::Brotli:
        return DecompressBrotli(input, output);
    case StorageMethod::Lzma:
        return DecompressLzma(ArchiveFormat::lzmaProperties, input, output) == LzmaResult::Ok;
    case StorageMethod::Zlib:
        return DecompressZlib(input, output);
    default:
        return false;
    }
}

} // namespace QV
