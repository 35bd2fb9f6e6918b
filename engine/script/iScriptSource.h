#pragma once

#include "engine/core/text/utf8string.h"

#include <optional>
#include <string>

namespace QV
{

/// Where the Lua state finds script files: the archive manager. Without one it reads plain files.
class iScriptSource
{
public:
    virtual ~iScriptSource() = default;

    /// The file's whole content, decompressed but not unscrambled; nothing when there is no such file.
    virtual std::optional<std::string> ReadScript(const utf8string& name) = 0;

    /// True for a file that is inside an archive or listed as compressed as a whole: it counts as loadable unchecked.
    virtual bool IsPackedScript(const utf8string& name) = 0;
};

} // namespace QV
