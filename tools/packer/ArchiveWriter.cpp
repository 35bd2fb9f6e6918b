#include "tools/packer/ArchiveWriter.h"

#include "tools/packer/Compression.h"

#include <fstream>
#include <limits>
#include <stdexcept>

namespace Packer
{
namespace
{

using QV::StorageMethod;
using QV::ArchiveFormat::Tag;

constexpr size_t headerSize = 12;

template <typename Integer>
void AppendInteger(std::string& out, size_t value)
{
    if (value > std::numeric_limits<Integer>::max())
    {
        throw std::runtime_error("a name or the content is too large for an archive");
    }
    for (size_t index = 0; index < sizeof(Integer); ++index)
    {
        out += static_cast<char>(value >> (8 * index));
    }
}

void AppendNamedRecord(std::string& out, Tag tag, const std::string& name)
{
    out += static_cast<char>(tag);
    AppendInteger<uint16_t>(out, name.size());
    out += name;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::string bytes(std::filesystem::file_size(path), '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
    {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

} // namespace

void ArchiveWriter::AddFile(const std::string& path, std::string_view bytes, StorageMethod method)
{
    std::string stored = Compress(method, bytes);
    if (!stored.empty() && stored.size() < bytes.size())
    {
        AddStored(path, std::move(stored), bytes.size(), method);
    }
    else
    {
        AddStored(path, std::string(bytes), 0, StorageMethod::Raw);
    }
}

void ArchiveWriter::AddStored(const std::string& path, std::string stored, size_t unpackedSize, StorageMethod method)
{
    const std::filesystem::path filePath(path);
    Directory* directory = &root;
    for (const std::filesystem::path& name : filePath.parent_path())
    {
        directory = &directory->subdirectories[name];
    }
    directory->files[filePath.filename()] = {std::move(stored), unpackedSize, method};
}

void ArchiveWriter::AddFolder(const std::filesystem::path& folder, StorageMethod method)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
        {
            AddFile(entry.path().lexically_relative(folder).generic_string(), ReadFile(entry.path()), method);
        }
    }
}

std::string ArchiveWriter::Build() const
{
    std::string records;
    std::string data;
    AppendDirectory(root, records, data);
    records += static_cast<char>(Tag::End);

    std::string archive(QV::ArchiveFormat::magic);
    AppendInteger<uint32_t>(archive, QV::ArchiveFormat::version);
    AppendInteger<uint32_t>(archive, headerSize + records.size());
    archive += records;
    archive += data;
    if (archive.size() > std::numeric_limits<uint32_t>::max())
    {
        throw std::runtime_error("the content is too large for an archive");
    }
    return archive;
}

void ArchiveWriter::Write(const std::filesystem::path& archive) const
{
    const std::string bytes = Build();
    if (!std::ofstream(archive, std::ios::binary).write(bytes.data(), std::ssize(bytes)).flush())
    {
        throw std::runtime_error("cannot write " + archive.string());
    }
}

void ArchiveWriter::AppendDirectory(const Directory& directory, std::string& records, std::string& data)
{
    for (const auto& [name, file] : directory.files)
    {
        AppendNamedRecord(records, Tag::File, name);
        AppendInteger<uint32_t>(records, data.size());
        AppendInteger<uint32_t>(records, file.stored.size());
        AppendInteger<uint32_t>(records, file.unpackedSize);
        records += static_cast<char>(file.method);
        data += file.stored;
    }
    for (const auto& [name, subdirectory] : directory.subdirectories)
    {
        AppendNamedRecord(records, Tag::DirectoryBegin, name);
        AppendDirectory(subdirectory, records, data);
        records += static_cast<char>(Tag::DirectoryEnd);
    }
}

} // namespace Packer
