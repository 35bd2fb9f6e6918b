#pragma once

#include "engine/core/Log.h"
#include "engine/platform/Process.h"

namespace QV::Testing
{

/// While it lives it is the global log and takes the debugger output too, so that a test can read both.
class LogCapture : public Log
{
public:
    LogCapture();
    ~LogCapture() override;

    /// All messages and debugger output, without the log's prefixes.
    const std::string& Text() const { return text; }
    /// Only the messages of the levels error and critical.
    const std::string& Errors() const { return errors; }

    bool Contains(std::string_view part) const { return text.find(part) != std::string::npos; }
    void Clear();

private:
    void Write(int level, const std::string& prefix, const std::string& message) override;

    std::string text;
    std::string errors;
    Log* previousLog;
    Platform::DebugOutputSink previousSink;
};

} // namespace QV::Testing
