#pragma once

#include <cstdint>
#include <string>

namespace QV::Testing
{

/// For the files that no honest encoder writes: two colours, four bits a pixel. Each row starts with its filter byte.
std::string MakePalettePng(uint32_t width, uint32_t height, const std::string& rows);

/// A square picture. `format` is the header's eight bytes; four bytes of metadata follow it, whatever size it claims.
std::string MakePvr(const std::string& format, uint32_t side, const std::string& data, uint32_t metaDataSize = 4);

} // namespace QV::Testing
