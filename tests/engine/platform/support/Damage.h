#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QV::Testing
{

enum class FileKind
{
    /// The checksums of PNG chunks and Ogg pages in it are mostly made right again, or no decoder would see the damage.
    Binary,
    /// Values are also swapped for others, so that many files still compile.
    LuaData,
};

/// Does with a file what the program would, and answers whether it gave a result rather than an error.
using FileReader = std::function<bool(const std::string& bytes)>;

/// Gives `read` the samples, which it must accept, and then damaged copies of them.
///
/// MORSELLA_DAMAGE_COUNT is the number of copies and MORSELLA_DAMAGE_SEED the seed of the first; each further one has
/// the next seed. A failure names its seed. A crash or a hang leaves it in the build folder, under "damaged/".
void ReadDamagedCopies(const std::vector<std::string>& samples, FileKind kind, const FileReader& read);

} // namespace QV::Testing
