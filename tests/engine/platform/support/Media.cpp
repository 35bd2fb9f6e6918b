#include "tests/engine/platform/support/Media.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace QV::Testing
{
namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}
} // namespace

std::string ReadMedia(const std::string& name)
{
    return ReadFile(MORSELLA_SOURCE_DIR "/tests/media/" + name);
}

std::string MakeParticleFile(std::string_view description)
{
    const std::string stem = std::filesystem::temp_directory_path() / ("particles-" + std::to_string(getpid()));
    const std::string input = stem + ".toml";
    const std::string output = stem + ".pyro";
    std::ofstream(input) << description;

    const std::string command =
        "python3 '" MORSELLA_SOURCE_DIR "/tools/particles/make_particles.py' '" + input + "' '" + output + "'";
    std::string content = std::system(command.c_str()) == 0 ? ReadFile(output) : "";
    std::filesystem::remove(input);
    std::filesystem::remove(output);
    return content;
}
} // namespace QV::Testing
