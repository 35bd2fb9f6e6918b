#pragma once

#include "engine/io/archives/ArchiveFile.h"
#include "engine/platform/particles/IPyroFileIO.h"

namespace QV
{
/// Lets the particle kit read an engine file.
class PyroFileFile : public PyroParticles::IPyroFileIO
{
public:
    explicit PyroFileFile(std::shared_ptr<ArchiveFile> file) : file(std::move(file)) {}

    int Read(void* buffer, int size) override { return file->Read(buffer, 1, size); }
    int Tell() override { return static_cast<int>(file->GetPosition()); }
    int Seek(int offset, int mode) override
    {
        return static_cast<int>(file->Seek(offset, static_cast<SeekOrigin>(mode)));
    }

private:
    std::shared_ptr<ArchiveFile> file;
};
} // namespace QV
