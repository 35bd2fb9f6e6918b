#pragma once

#include <string>

namespace QV::Testing
{

/// Runs a shell command in `folder` and gives its standard output. The test fails when the command does.
std::string RunCommand(const std::string& folder, const std::string& command);

} // namespace QV::Testing
