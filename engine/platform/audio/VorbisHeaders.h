#pragma once

#include <string_view>

namespace Audio
{
/// Whether an Ogg file starts with the three headers of a Vorbis stream, and a decoder can be made from them.
///
/// Ask before libsndfile sees the file: it leaks memory when it refuses a header, and it accepts broken codebooks
/// only to crash at the first seek.
bool HasValidVorbisHeaders(std::string_view file);
} // namespace Audio
