#pragma once

#include "engine/core/text/utf8string.h"
#include "engine/io/FileHandle.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace QV
{

struct ArchiveEntry;
struct ArchiveInfo;

enum class SeekOrigin
{
    Start,
    Current,
    End,
};

/// The one file object through which content is read. It hides whether the bytes are a file on disk, an entry of an
/// archive or a buffer in memory. Each object has its own position and handle; one thread uses it at a time.
/// Get one from OpenDataFile or ArchiveManager::OpenFile.
class ArchiveFile
{
public:
    enum class Mode
    {
        Disk,
        Entry,
        Memory,
    };

    /// A file on disk at `folder` + `path`; empty when it cannot be opened.
    static std::shared_ptr<ArchiveFile> OpenOnDisk(const utf8string& path, const utf8string& folder = {});

    /// An entry of the archive file `archivePath`; empty when the archive cannot be opened or ends before the entry
    /// does. A compressed entry is decoded at once; when that fails it is logged and reads as its stored bytes.
    static std::shared_ptr<ArchiveFile> OpenEntry(const utf8string& path, const utf8string& archivePath,
                                                  const ArchiveEntry& entry);

    /// Reopens a closed file at its position. A closed file in memory has lost its data for good.
    void Open();
    void Close();

    /// Closes the file for good, because its mount has gone.
    void Detach();

    /// Returns the number of elements read, but the number of BYTES for a file in memory. Read with an element size
    /// of 1 and the two agree. A closed file reads nothing.
    int Read(void* destination, size_t elementSize, size_t count);

    /// Returns the new position, which is clamped to the file.
    uint32_t Seek(int64_t offset, SeekOrigin origin = SeekOrigin::Start);
    uint32_t GetPosition() const { return position; }

    /// The size that the file has once it is in memory.
    uint32_t GetSize() const;

    /// The number of bytes that Read can deliver now; less than GetSize for a compressed file not yet in memory.
    uint32_t GetStoredSize() const { return size; }

    /// Reads the whole file, decoding one that the archive list marks as compressed. The buffer belongs to this
    /// object, holds GetSize bytes followed by two zeros, and lasts until Close. Null on failure.
    const uint8_t* LoadIntoMemory();

    /// LoadIntoMemory with the size; empty on failure.
    std::span<const uint8_t> LoadBytes();

    /// The buffer of a file in memory, else null.
    const uint8_t* GetData() const;

    /// Loads the file and undoes the scrambler. Works once: later calls change nothing and answer false.
    bool Unscramble();

    Mode GetMode() const { return mode; }

    /// The path inside the mount, with the prefix of an archive mount.
    const utf8string& GetPath() const { return path; }

    /// The mount's path followed by GetPath: tells files of different mounts apart.
    utf8string GetFullPath() const;

    /// Hands the file its entry of the archive list, if it has one.
    void SetArchiveInfo(std::shared_ptr<const ArchiveInfo> info);

private:
    ArchiveFile(Mode mode, const utf8string& path, const utf8string& mountPath);

    void MoveHandleToPosition();
    bool ReadStoredBytes(std::vector<uint8_t>& bytes);
    void TakeBuffer(std::vector<uint8_t> bytes);
    void DecodeEntry(const ArchiveEntry& entry);
    void DecodeListedFile();
    bool IsListedAsCompressed() const;

    Mode mode;
    utf8string path;
    utf8string mountPath;
    FileHandle handle;
    std::vector<uint8_t> buffer;
    std::shared_ptr<const ArchiveInfo> undecodedInfo;
    uint32_t start = 0;
    uint32_t size = 0;
    uint32_t position = 0;
    bool unscrambled = false;
    bool detached = false;
};

/// Opens a content file through the application's mounts, or straight from the disk while there are none.
/// Empty when there is no such file; the caller reports that.
std::shared_ptr<ArchiveFile> OpenDataFile(const utf8string& path);

} // namespace QV
