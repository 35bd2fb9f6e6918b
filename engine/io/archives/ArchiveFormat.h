#pragma once

#include <cstdint>
#include <string_view>

namespace QV
{

/// The layout of a "BGPK" archive. All integers are little-endian.
///
///     header   magic, u32 version, u32 base offset (added to the offset of every file record)
///     records  each a tag byte and its body, up to the End tag; an unknown tag byte is passed over
///     data     anywhere in the file
namespace ArchiveFormat
{

constexpr std::string_view magic = "BGPK";
constexpr uint32_t version = 2;

enum class Tag : uint8_t
{
    Skip = 0x08,           ///< u32 count, that many bytes
    DirectoryEnd = 0x09,   ///< no body
    File = 0x0A,           ///< name, u32 offset, u32 stored size, u32 unpacked size, u8 method
    DirectoryBegin = 0x0D, ///< name: a u16 length and that many bytes
    End = 0x3F,            ///< no body
};

/// Raw LZMA entries carry no header, so writer and reader share these: lc 3, lp 0, pb 2, a 128 MiB dictionary.
constexpr uint8_t lzmaProperties[] = {0x5D, 0x00, 0x00, 0x00, 0x08};

} // namespace ArchiveFormat

enum class StorageMethod : uint8_t
{
    Raw = 0,
    Brotli = 1,
    Lzma = 2,
    Zlib = 4,
};

/// Where one file lies inside an archive.
struct ArchiveEntry
{
    uint32_t offset = 0;
    uint32_t storedSize = 0;
    uint32_t unpackedSize = 0;
    StorageMethod method = StorageMethod::Raw;

    /// The sizes decide, whatever the method says.
    bool IsCompressed() const { return unpackedSize != 0 && unpackedSize != storedSize; }
};

} // namespace QV
