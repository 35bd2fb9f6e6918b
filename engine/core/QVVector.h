#pragma once

#include <vector>

namespace QV
{

template <class T>
using QVVector = std::vector<T>;

} // namespace QV
