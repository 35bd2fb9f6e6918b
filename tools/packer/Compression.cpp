#include "tools/packer/Compression.h"

#include <brotli/encode.h>
#include <lzma.h>
#include <zlib.h>

#include <span>

namespace Packer
{
namespace
{

/// The two levels above this one take many times as long for a few percent.
constexpr int brotliQuality = 9;

/// Each answers the number of bytes written, or 0.
size_t EncodeBrotli(std::span<const uint8_t> in, std::span<uint8_t> out)
{
    size_t written = out.size();
    const bool succeeded = BrotliEncoderCompress(brotliQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, in.size(),
                                                 in.data(), &written, out.data());
    return succeeded ? written : 0;
}

size_t EncodeLzma(std::span<const uint8_t> in, std::span<uint8_t> out)
{
    // The default preset has the lc, lp and pb that the format fixes, and a smaller dictionary.
    lzma_options_lzma options;
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    size_t written = 0;
    const lzma_ret result =
        lzma_raw_buffer_encode(filters, nullptr, in.data(), in.size(), out.data(), &written, out.size());
    return result == LZMA_OK ? written : 0;
}

size_t EncodeZlib(std::span<const uint8_t> in, std::span<uint8_t> out)
{
    uLongf written = out.size();
    return compress2(out.data(), &written, in.data(), in.size(), Z_BEST_COMPRESSION) == Z_OK ? written : 0;
}

std::string Encode(size_t (*encode)(std::span<const uint8_t>, std::span<uint8_t>), std::string_view bytes)
{
    constexpr size_t headerRoom = 1024;
    std::string result(bytes.size() + bytes.size() / 2 + headerRoom, '\0');
    result.resize(encode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                         {reinterpret_cast<uint8_t*>(result.data()), result.size()}));
    return result;
}

} // namespace

std::string Compress(QV::StorageMethod method, std::string_view bytes)
{
    switch (method)
    {
    case QV::StorageMethod::Brotli:
        return Encode(EncodeBrotli, bytes);
    case QV::StorageMethod::Lzma:
        return Encode(EncodeLzma, bytes);
    case QV::StorageMethod::Zlib:
        return Encode(EncodeZlib, bytes);
    default:
        return std::string(bytes);
    }
}

} // namespace Packer
