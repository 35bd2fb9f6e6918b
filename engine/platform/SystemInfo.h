#pragma once

#include <cstdint>
#include <string>

// Facts about the machine, each read anew. One that cannot be read is 0 unless its comment says otherwise.

namespace QV
{

/// "UNKNOWN" when it cannot be read.
std::string GetComputerName();

/// In MHz, as the kernel reports it.
unsigned GetCpuSpeed();
/// 0x01 MMX, 0x02 SSE, 0x04 SSE2, 0x08 and 0x10 the 3D instruction sets, 0x20 a time-stamp counter.
unsigned GetCpuCaps();
/// The processor's family number.
unsigned GetProcessorType();
unsigned GetProcessorCount();

struct OsVersion
{
    std::string name = "Unknown";
    unsigned build = 0;
};

OsVersion GetOsName();

/// Scripts ask this; it is false on every system that the game is built for.
constexpr bool IsWindows10Home()
{
    return false;
}

/// In bytes.
std::uint64_t GetTotalPhysicalMemory();
std::uint64_t GetAvailableVirtualMemory();
/// In bytes, on the folder's volume; an empty path means the current one.
std::uint64_t GetFreeDiskSpace(const std::string& folder);

/// Whether some interface other than the loopback is up and has an address.
bool IsInternetConnected();

} // namespace QV
