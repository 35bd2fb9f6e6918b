#pragma once

#include <string>
#include <string_view>

// A file that is replaced in one step is written whole under a temporary name beside it, has its bytes on the disk,
// and is then renamed into place. The temporary file is the writer's own: whatever stands at its name is cleared, and
// the file is made anew there, so that no link can send the bytes elsewhere and no pipe can hold the writer up. On
// failure the reason is the system's own, and whatever was written under the temporary name is the caller's to remove.

namespace QV
{

/// Writes the bytes to a new temporary file at `path` and has them on the disk before returning.
bool WriteTemporary(const std::string& path, std::string_view bytes, std::string& reason);
/// The same with the bytes of the file `source`, which must be a regular one: a pipe or a device is not waited on.
bool CopyToTemporary(const std::string& source, const std::string& path, std::string& reason);

/// A rename only outlasts a power cut once its folder is on the disk too. Not every file system offers that.
void SyncFolderOf(const std::string& path);

} // namespace QV
