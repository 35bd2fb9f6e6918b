#include "tests/engine/io/support/ImageFiles.h"

#include <zlib.h>

namespace QV::Testing
{
namespace
{

using namespace std::string_literals;

std::string BigEndian(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string Chunk(const std::string& typeAndData)
{
    const uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), typeAndData.size());
    return BigEndian(typeAndData.size() - 4) + typeAndData + BigEndian(checksum);
}

} // namespace

std::string MakePalettePng(uint32_t width, uint32_t height, const std::string& rows)
{
    std::string packed(compressBound(rows.size()), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR" + BigEndian(width) + BigEndian(height) + "\x04\x03\0\0\0"s) +
           Chunk("PLTE\x10\x20\x30\x40\x50\x60") + Chunk("tRNS\x80") + Chunk("IDAT" + packed.substr(0, size)) +
           Chunk("IEND");
}

std::string MakePvr(const std::string& format, uint32_t side, const std::string& data, uint32_t metaDataSize)
{
    const uint32_t fields[] = {0, 0, side, side, 1, 1, 6, 3, metaDataSize};
    return "PVR\x03\0\0\0\0"s + format + std::string(reinterpret_cast<const char*>(fields), sizeof fields) + "meta" +
           data;
}

} // namespace QV::Testing
