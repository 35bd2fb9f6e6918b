#include "engine/core/TemporaryFile.h"

#include "engine/core/Log.h"
#include "engine/core/text/Format.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QV
{
namespace
{

/// Clears whatever stands at the path and makes the file anew there. Gives the open file, or -1 and why not.
int CreateTemporary(const std::string& path, std::string& reason)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (const fs::file_status standing = fs::symlink_status(path, ignored); fs::exists(standing))
    {
        std::error_code error;
        if (fs::is_directory(standing))
            fs::remove_all(path, error);
        else
            fs::remove(path, error);
        if (error)
        {
            reason =
                Format("'%s' is in the way and cannot be removed: %s", path.c_str(), error.message().c_str()).str();
            return -1;
        }
        // A plain file is what a writer leaves when it is cut short.
        if (!fs::is_regular_file(standing))
            QV_LOG_WARNING("'%s' was in the way, and is removed.", path.c_str());
    }

    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        reason = Format("'%s' cannot be made: %s", path.c_str(), std::strerror(errno)).str();
    return descriptor;
}

/// False, with errno set, when not all could be written.
bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count > 0)
            bytes.remove_prefix(static_cast<std::size_t>(count));
        else if (count == 0)
            errno = EIO;
        if (count <= 0 && errno != EINTR)
            return false;
    }
    return true;
}

/// Has the file on the disk and closes it, whatever came before. Gives `written` unless that fails.
bool Finish(int descriptor, bool written, std::string& reason)
{
    if (written && fsync(descriptor) != 0)
    {
        reason = std::strerror(errno);
        written = false;
    }
    if (close(descriptor) != 0 && written)
    {
        reason = std::strerror(errno);
        written = false;
    }
    return written;
}

} // namespace

bool WriteTemporary(const std::string& path, std::string_view bytes, std::string& reason)
{
    const int descriptor = CreateTemporary(path, reason);
    if (descriptor < 0)
        return false;
    const bool written = WriteAll(descriptor, bytes);
    if (!written)
        reason = std::strerror(errno);
    return Finish(descriptor, written, reason);
}

bool CopyToTemporary(const std::string& source, const std::string& path, std::string& reason)
{
    const int input = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status = {};
    if (input < 0 || fstat(input, &status) != 0)
    {
        reason = Format("'%s' cannot be read: %s", source.c_str(), std::strerror(errno)).str();
        if (input >= 0)
            close(input);
        return false;
    }
    if (!S_ISREG(status.st_mode))
    {
        reason = Format("'%s' is not a file", source.c_str()).str();
        close(input);
        return false;
    }

    const int output = CreateTemporary(path, reason);
    if (output < 0)
    {
        close(input);
        return false;
    }
    constexpr std::size_t blockBytes = 64 << 10;
    std::array<char, blockBytes> block;
    bool copied = true;
    for (;;)
    {
        const ssize_t count = read(input, block.data(), block.size());
        if (count == 0)
            break;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            reason = Format("'%s' cannot be read: %s", source.c_str(), std::strerror(errno)).str();
            copied = false;
            break;
        }
        if (!WriteAll(output, std::string_view(block.data(), static_cast<std::size_t>(count))))
        {
            reason = std::strerror(errno);
            copied = false;
            break;
        }
    }
    close(input);
    return Finish(output, copied, reason);
}

void SyncFolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path() / ".";
    if (const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY); descriptor >= 0)
    {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace QV
