#pragma once

#include <cstdint>

namespace Audio
{
/// Handles are never reused, so one that outlives its object, or the kit itself, is harmless.
enum class SampleHandle : std::uint32_t
{
    None
};

enum class StreamHandle : std::uint32_t
{
    None
};

/// A valid channel handle is above 0 and goes stale when its sound ends.
constexpr int noChannel = -1;

constexpr int maxVolume = 255;
constexpr int maxPan = 255;
constexpr int minFrequency = 100;
constexpr int maxFrequency = 705600;

enum class LoopMode
{
    Off,
    Normal
};

enum class Error
{
    None = 0,
    AlreadyInitialized = 1,
    NotInitialized = 2,
    OutputDevice = 3,
    FileNotFound = 9,
    UnknownFormat = 10,
    DamagedFile = 11,
    OutOfMemory = 12,
    InvalidParameter = 14,
    NoFreeChannel = 16
};

enum class Output
{
    /// The system's default sound device, fed by a thread of the kit.
    Device,
    /// No device and no thread: time passes only in `RenderLoopback`.
    Loopback,
    /// As on a machine without a sound device.
    None
};

/// The layout of interleaved signed 16-bit samples.
struct PcmFormat
{
    int channels = 0;
    int rate = 0;
};

/// How the kit reads the file of a stream. `open` gives the handle for the other calls, or null.
struct FileCallbacks
{
    void* (*open)(void* userData, const char* name) = nullptr;
    void (*close)(void* handle) = nullptr;
    int (*read)(void* handle, void* buffer, int size) = nullptr;
    int (*seek)(void* handle, int position, signed char mode) = nullptr;
    int (*tell)(void* handle) = nullptr;
};
} // namespace Audio
