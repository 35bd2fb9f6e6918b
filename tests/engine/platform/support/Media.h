#pragma once

#include <string>
#include <string_view>

namespace QV::Testing
{
/// The content of a sound or video in tests/media; make.sh there says what each holds.
std::string ReadMedia(const std::string& name);

/// The particle file that the real generator makes of a description; empty when it refuses.
std::string MakeParticleFile(std::string_view description);
} // namespace QV::Testing
