#include "engine/io/ContentScript.h"

#include "engine/core/MissingContent.h"
#include "engine/core/Services.h"
#include "engine/io/archives/ArchiveManager.h"
#include "engine/script/LuaState.h"

namespace QV
{

void RunContentScript(LuaState& state, const utf8string& file)
{
    if (const ArchiveManager* archives = GetServices().archiveManager; archives && !archives->ContainsFile(file))
    {
        ReportMissing("script", file);
    }
    state.RunFile(file);
}

} // namespace QV
