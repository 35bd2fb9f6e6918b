#pragma once

namespace PyroParticles
{
/// The host's file, as the particle kit reads it.
class IPyroFileIO
{
public:
    virtual ~IPyroFileIO() = default;

    /// Returns the number of bytes read.
    virtual int Read(void* buffer, int size) = 0;
    /// `mode` is SEEK_SET, SEEK_CUR or SEEK_END. Returns the new position.
    virtual int Seek(int offset, int mode) = 0;
    virtual int Tell() = 0;
};
} // namespace PyroParticles
