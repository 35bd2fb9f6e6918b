#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace QV
{

/// Where an outside observer of the players file, such as a synchronising service, hands in other copies of it.
/// The player manager merges them at its next update. Safe on any thread.
class ObservedPlayerFile
{
public:
    void ReceiveContents(std::string_view text);

    /// The texts received since the last call, oldest first.
    std::vector<std::string> TakeReceived();

private:
    std::mutex mutex;
    std::vector<std::string> received;
};

} // namespace QV
