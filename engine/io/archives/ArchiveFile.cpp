#include "engine/io/archives/ArchiveFile.h"

#include "engine/core/Log.h"
#include "engine/core/Scrambler.h"
#include "engine/core/Services.h"
#include "engine/io/FileSystem.h"
#include "engine/io/archives/ArchiveFormat.h"
#include "engine/io/archives/ArchiveInfo.h"
#include "engine/io/archives/ArchiveManager.h"
#include "engine/io/archives/Decompression.h"
#include "engine/platform/Clock.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace QV
{
namespace
{

/// Zeros after the data let a buffer be read as text.
constexpr size_t terminatorSize = 2;

std::vector<uint8_t> MakeBuffer(size_t dataSize)
{
    return std::vector<uint8_t>(dataSize + terminatorSize);
}

std::span<uint8_t> DataOf(std::vector<uint8_t>& buffer)
{
    return std::span(buffer).first(buffer.size() - terminatorSize);
}

/// Nothing for what is not an open, regular file.
std::optional<uint64_t> GetLength(const FileHandle& handle)
{
    struct stat status;
    if (!handle || fstat(fileno(handle.get()), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return std::nullopt;
    }
    return status.st_size;
}

LzmaResult DecodeWholeFile(std::span<const uint8_t> stored, const ArchiveInfo& info, std::vector<uint8_t>& decoded)
{
    if (info.fileSize < lzmaPropertiesSize || info.fileSize > stored.size())
    {
        return LzmaResult::InputEnded;
    }
    if (info.decompressedFileSize > maxUnpackedSize)
    {
        return LzmaResult::MemoryError;
    }
    decoded = MakeBuffer(info.decompressedFileSize);
    return DecompressLzma(stored.first<lzmaPropertiesSize>(), stored.first(info.fileSize).subspan(lzmaPropertiesSize),
                          DataOf(decoded));
}

} // namespace

ArchiveFile::ArchiveFile(Mode mode, const utf8string& path, const utf8string& mountPath)
    : mode(mode), path(path), mountPath(mountPath)
{
    Open();
}

std::shared_ptr<ArchiveFile> ArchiveFile::OpenOnDisk(const utf8string& path, const utf8string& folder)
{
    const std::shared_ptr<ArchiveFile> file(new ArchiveFile(Mode::Disk, path, folder));
    const std::optional<uint64_t> length = GetLength(file->handle);
    if (!length || *length > UINT32_MAX)
    {
        return nullptr;
    }
    file->size = static_cast<uint32_t>(*length);
    return file;
}

std::shared_ptr<ArchiveFile> ArchiveFile::OpenEntry(const utf8string& path, const utf8string& archivePath,
                                                    const ArchiveEntry& entry)
{
    const std::shared_ptr<ArchiveFile> file(new ArchiveFile(Mode::Entry, path, archivePath));
    const std::optional<uint64_t> length = GetLength(file->handle);
    if (!length || uint64_t{entry.offset} + entry.storedSize > *length)
    {
        QV_LOG_ERROR("'%s' cannot be read: the archive '%s' is missing or cut short.", path.c_str(),
                     archivePath.c_str());
        return nullptr;
    }
    file->start = entry.offset;
    file->size = entry.storedSize;
    if (entry.IsCompressed())
    {
        file->DecodeEntry(entry);
    }
    file->MoveHandleToPosition();
    return file;
}

void ArchiveFile::Open()
{
    if (mode != Mode::Memory && !handle && !detached)
    {
        handle = OpenFile(mode == Mode::Entry ? mountPath : GetFullPath(), "rb");
        MoveHandleToPosition();
    }
}

void ArchiveFile::Close()
{
    handle.reset();
    buffer = std::vector<uint8_t>();
}

void ArchiveFile::Detach()
{
    Close();
    detached = true;
}

int ArchiveFile::Read(void* destination, size_t elementSize, size_t count)
{
    const size_t available = std::min<size_t>(size - position, INT_MAX);
    if (elementSize == 0 || count == 0 || available == 0)
    {
        return 0;
    }
    if (const uint8_t* data = GetData())
    {
        const size_t bytes = count > available / elementSize ? available : count * elementSize;
        std::memcpy(destination, data + position, bytes);
        position += static_cast<uint32_t>(bytes);
        return static_cast<int>(bytes);
    }
    if (!handle)
    {
        return 0;
    }
    const size_t elements =
        std::fread(destination, elementSize, std::min(count, available / elementSize), handle.get());
    position += static_cast<uint32_t>(elements * elementSize);
    return static_cast<int>(elements);
}

uint32_t ArchiveFile::Seek(int64_t offset, SeekOrigin origin)
{
    const int64_t bases[] = {0, position, size};
    if (static_cast<size_t>(origin) < std::size(bases))
    {
        const int64_t base = bases[static_cast<size_t>(origin)];
        position = static_cast<uint32_t>(base + std::clamp(offset, -base, size - base));
    }
    Open();
    MoveHandleToPosition();
    return position;
}

uint32_t ArchiveFile::GetSize() const
{
    return IsListedAsCompressed() ? undecodedInfo->decompressedFileSize : size;
}

const uint8_t* ArchiveFile::LoadIntoMemory()
{
    if (mode != Mode::Memory)
    {
        std::vector<uint8_t> bytes;
        if (!ReadStoredBytes(bytes))
        {
            QV_LOG_ERROR("'%s' cannot be read into memory.", path.c_str());
            return nullptr;
        }
        TakeBuffer(std::move(bytes));
    }
    if (GetData() && IsListedAsCompressed())
    {
        DecodeListedFile();
    }
    return GetData();
}

std::span<const uint8_t> ArchiveFile::LoadBytes()
{
    const uint8_t* data = LoadIntoMemory();
    return {data, data ? size : 0};
}

const uint8_t* ArchiveFile::GetData() const
{
    return buffer.empty() ? nullptr : buffer.data();
}

bool ArchiveFile::Unscramble()
{
    if (unscrambled || !LoadIntoMemory())
    {
        return false;
    }
    ScrambleBuffer(buffer.data(), 0, size);
    unscrambled = true;
    return true;
}

utf8string ArchiveFile::GetFullPath() const
{
    return mountPath + path;
}

void ArchiveFile::SetArchiveInfo(std::shared_ptr<const ArchiveInfo> info)
{
    undecodedInfo = std::move(info);
}

void ArchiveFile::MoveHandleToPosition()
{
    if (handle)
    {
        fseeko(handle.get(), off_t{start} + position, SEEK_SET);
    }
}

bool ArchiveFile::ReadStoredBytes(std::vector<uint8_t>& bytes)
{
    Open();
    if (!handle || size > maxUnpackedSize)
    {
        return false;
    }
    bytes = MakeBuffer(size);
    const bool isComplete =
        fseeko(handle.get(), start, SEEK_SET) == 0 && std::fread(bytes.data(), 1, size, handle.get()) == size;
    MoveHandleToPosition();
    return isComplete;
}

void ArchiveFile::TakeBuffer(std::vector<uint8_t> bytes)
{
    handle.reset();
    mode = Mode::Memory;
    buffer = std::move(bytes);
    start = 0;
    size = static_cast<uint32_t>(DataOf(buffer).size());
    position = std::min(position, size);
}

void ArchiveFile::DecodeEntry(const ArchiveEntry& entry)
{
    std::vector<uint8_t> stored;
    if (ReadStoredBytes(stored) && IsCredibleSize(entry.method, DataOf(stored), entry.unpackedSize))
    {
        std::vector<uint8_t> decoded = MakeBuffer(entry.unpackedSize);
        if (Decompress(entry.method, DataOf(stored), DataOf(decoded)))
        {
            TakeBuffer(std::move(decoded));
            return;
        }
    }
    QV_LOG_ERROR("'%s' in the archive '%s' is damaged and cannot be unpacked.", path.c_str(), mountPath.c_str());
}

void ArchiveFile::DecodeListedFile()
{
    const int64_t startMs = GetMonotonicMs();
    std::vector<uint8_t> decoded;
    const LzmaResult result = DecodeWholeFile(DataOf(buffer), *undecodedInfo, decoded);
    undecodedInfo.reset();
    std::printf("Decompressed time %lu (%s)\n", static_cast<unsigned long>(GetMonotonicMs() - startMs), path.c_str());
    QV_LOG("%s", GetLzmaResultName(result));

    if (result == LzmaResult::Ok)
    {
        TakeBuffer(std::move(decoded));
        return;
    }
    QV_LOG_ERROR("'%s' is damaged and cannot be unpacked.", path.c_str());
    Close();
    size = 0;
    position = 0;
}

bool ArchiveFile::IsListedAsCompressed() const
{
    return undecodedInfo && undecodedInfo->isCompressed;
}

std::shared_ptr<ArchiveFile> OpenDataFile(const utf8string& path)
{
    const ArchiveManager* archives = GetServices().archiveManager;
    return archives ? archives->OpenFile(path) : ArchiveFile::OpenOnDisk(path);
}

} // namespace QV
