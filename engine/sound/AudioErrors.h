#pragma once

namespace QV
{
/// The log text for a result of `FSOUND_GetError`.
const char* GetFmodErrorString(int code);
} // namespace QV
