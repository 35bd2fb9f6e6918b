#pragma once

#include "engine/core/text/utf8string.h"

namespace QV
{

/// Warns "Missing KIND 'NAME'." for content that was asked for and is not there. A log gets each line once, however
/// often the content is asked for. An empty name stands for "none", and is not reported. Safe on any thread.
void ReportMissing(const char* kind, const utf8string& name);

/// For a new log, which has had none of the lines yet.
void ForgetMissingContent();

} // namespace QV
