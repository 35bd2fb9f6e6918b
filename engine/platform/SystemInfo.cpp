#include "engine/platform/SystemInfo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

namespace QV
{

namespace
{

/// The text after the colon on the first line that begins with the key.
std::string ReadProcField(const char* path, std::string_view key)
{
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
    {
        const std::size_t colon = line.find(':');
        if (line.starts_with(key) && colon != std::string::npos)
            return line.substr(colon + 1);
    }
    return {};
}

std::uint64_t ReadProcNumber(const char* path, std::string_view key)
{
    return std::strtoull(ReadProcField(path, key).c_str(), nullptr, 10);
}

std::uint64_t ReadMemoryBytes(std::string_view key)
{
    return ReadProcNumber("/proc/meminfo", key) * 1024;
}

bool ConnectsToOutside(const ifaddrs& entry)
{
    const bool hasAddress =
        entry.ifa_addr && (entry.ifa_addr->sa_family == AF_INET || entry.ifa_addr->sa_family == AF_INET6);
    return hasAddress && (entry.ifa_flags & IFF_RUNNING) && !(entry.ifa_flags & IFF_LOOPBACK);
}

} // namespace

std::string GetComputerName()
{
    utsname system{};
    return uname(&system) == 0 && system.nodename[0] ? system.nodename : "UNKNOWN";
}

unsigned GetCpuSpeed()
{
    return static_cast<unsigned>(ReadProcNumber("/proc/cpuinfo", "cpu MHz"));
}

unsigned GetCpuCaps()
{
    static constexpr std::pair<const char*, unsigned> features[] = {
        {" mmx ", 0x01}, {" sse ", 0x02}, {" sse2 ", 0x04}, {" 3dnowext ", 0x08}, {" 3dnow ", 0x10}, {" tsc ", 0x20}};

    const std::string flags = ReadProcField("/proc/cpuinfo", "flags") + ' ';
    unsigned caps = 0;
    for (const auto& [name, bit] : features)
    {
        if (flags.find(name) != std::string::npos)
            caps |= bit;
    }
    return caps;
}

unsigned GetProcessorType()
{
    return static_cast<unsigned>(ReadProcNumber("/proc/cpuinfo", "cpu family"));
}

unsigned GetProcessorCount()
{
    return std::thread::hardware_concurrency();
}

OsVersion GetOsName()
{
    OsVersion version;
    utsname system{};
    if (uname(&system) == 0)
    {
        version.name = std::string(system.sysname) + ' ' + system.release;
        std::sscanf(system.version, "#%u", &version.build);
    }
    return version;
}

std::uint64_t GetTotalPhysicalMemory()
{
    return ReadMemoryBytes("MemTotal");
}

std::uint64_t GetAvailableVirtualMemory()
{
    return ReadMemoryBytes("MemAvailable") + ReadMemoryBytes("SwapFree");
}

std::uint64_t GetFreeDiskSpace(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(folder.empty() ? "." : folder, error);
    return error ? 0 : space.available;
}

bool IsInternetConnected()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;

    bool connected = false;
    for (const ifaddrs* entry = interfaces; entry && !connected; entry = entry->ifa_next)
        connected = ConnectsToOutside(*entry);
    freeifaddrs(interfaces);
    return connected;
}

} // namespace QV
