#pragma once

#include <cstdio>
#include <memory>

namespace QV
{

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

/// A C stream that closes itself.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace QV
