#include "tests/engine/io/support/Command.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace QV::Testing
{

std::string RunCommand(const std::string& folder, const std::string& command)
{
    std::FILE* pipe = popen(("cd '" + folder + "' && " + command).c_str(), "r");
    if (!pipe)
    {
        ADD_FAILURE() << "cannot start " << command;
        return {};
    }
    std::string output;
    char block[4096];
    while (const size_t count = std::fread(block, 1, sizeof block, pipe))
    {
        output.append(block, count);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

} // namespace QV::Testing
