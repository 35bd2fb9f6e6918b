#include "tests/engine/core/support/LogCapture.h"

namespace QV::Testing
{

LogCapture::LogCapture() : Log(ToScreen, "Capture", "Test"), previousLog(GetGlobalLog())
{
    SetGlobalLog(this);
    previousSink = Platform::SetDebugOutputSink([this](std::string_view output) { text += output; });
}

LogCapture::~LogCapture()
{
    Platform::SetDebugOutputSink(std::move(previousSink));
    SetGlobalLog(previousLog);
}

void LogCapture::Clear()
{
    text.clear();
    errors.clear();
}

void LogCapture::Write(int level, const std::string& /*prefix*/, const std::string& message)
{
    DebugOutput(message);
    if (level >= Error)
        errors += message;
}

} // namespace QV::Testing
