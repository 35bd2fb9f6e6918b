#pragma once

#include "engine/core/text/utf8string.h"
#include "engine/io/FileHandle.h"

// Paths are UTF-8 with "/" separators; the text functions also take "\" for one. Nothing here logs or throws.

namespace QV
{

/// "/" separators, no doubled or trailing one, and no "./" segments. ".." is never resolved.
utf8string NormalizePath(const utf8string& path);

/// The normalised path without a leading "/".
utf8string StripLeadingSlash(const utf8string& path);

/// The text before the last separator; empty when there is none.
utf8string GetDirectoryPart(const utf8string& path);

/// The text after the last separator; the whole path when there is none.
utf8string GetFileNameOnly(const utf8string& path);
utf8string GetFileNameOnlyWithoutExtension(const utf8string& path);

/// The lower-cased text after the last "."; the whole path when there is none.
utf8string GetExtension(const utf8string& path);
utf8string RemoveExtension(const utf8string& path);

/// Keeps the printable ASCII that a file name may hold on any system, so different names can give the same result.
utf8string MakeSafeFileName(const utf8string& name, bool allowSpaces);

/// Replaces "<shared app data>", "<local app data>", "<app dir>", "<desktop>", "<work>", "<app>", "<temp>",
/// "<studio>", "<language>" and, when there is an application, "<game name>".
utf8string ExpandPathPlaceholders(const utf8string& path);

/// `mode` is a C mode such as "rb". Null on failure.
FileHandle OpenFile(const utf8string& path, const char* mode);

/// A folder is no file.
bool FileExists(const utf8string& path);
bool DirectoryExists(const utf8string& path);

/// Creates every missing folder of the path.
void CreateDirectories(const utf8string& path);

utf8string GetCurrentDir();
bool SetCurrentDir(const utf8string& path);

// The special folders. Each is empty when the system has none.

/// The user's application-data folder, created when missing. Saved data is never shared between users.
utf8string GetSharedAppDataDir();

/// That folder followed by "/<game specific>", which the caller replaces.
utf8string GetAppDataDir();
utf8string GetExePath();
utf8string GetExeDirectory();

/// Ends in "/".
utf8string GetDesktopDir();
utf8string GetTempDir();

} // namespace QV
