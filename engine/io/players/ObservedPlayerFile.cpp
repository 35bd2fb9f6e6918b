#include "engine/io/players/ObservedPlayerFile.h"

#include <utility>

namespace QV
{

void ObservedPlayerFile::ReceiveContents(std::string_view text)
{
    const std::lock_guard lock(mutex);
    received.emplace_back(text);
}

std::vector<std::string> ObservedPlayerFile::TakeReceived()
{
    const std::lock_guard lock(mutex);
    return std::exchange(received, {});
}

} // namespace QV
