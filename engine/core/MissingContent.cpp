#include "engine/core/MissingContent.h"

#include "engine/core/Log.h"

#include <mutex>
#include <set>

namespace QV
{
namespace
{

struct Reported
{
    std::mutex mutex;
    std::set<std::pair<std::string, utf8string>> names;
};

/// Never destroyed: a static log may withdraw itself later than any other static object.
Reported& GetReported()
{
    static auto* reported = new Reported;
    return *reported;
}

bool IsNews(const char* kind, const utf8string& name)
{
    const std::scoped_lock lock(GetReported().mutex);
    return GetReported().names.emplace(kind, name).second;
}

} // namespace

void ReportMissing(const char* kind, const utf8string& name)
{
    if (!name.empty() && IsNews(kind, name))
        QV_LOG_WARNING("Missing %s '%s'.", kind, name.c_str());
}

void ForgetMissingContent()
{
    const std::scoped_lock lock(GetReported().mutex);
    GetReported().names.clear();
}

} // namespace QV
