#pragma once

#include "engine/io/archives/ArchiveFormat.h"

#include <string>
#include <string_view>

namespace Packer
{

/// The bytes in the form in which an archive stores them with `method`; empty when the encoder fails.
std::string Compress(QV::StorageMethod method, std::string_view bytes);

} // namespace Packer
