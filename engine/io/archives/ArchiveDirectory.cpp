#include "engine/io/archives/ArchiveDirectory.h"

#include <algorithm>
#include <ranges>

namespace QV
{
namespace
{

/// Reads the fields of records. After a short read it stays failed and reads zeros.
class FieldReader
{
public:
    explicit FieldReader(std::FILE* file) : file(file) {}

    bool HasFailed() const { return failed; }

    template <typename Integer>
    Integer Read()
    {
        uint8_t bytes[sizeof(Integer)] = {};
        failed = failed || std::fread(bytes, sizeof bytes, 1, file) != 1;

        Integer value = 0;
        for (const uint8_t byte : bytes | std::views::reverse)
        {
            value = static_cast<Integer>(value << 8 | byte);
        }
        return value;
    }

    std::string ReadText(size_t length)
    {
        std::string text(length, '\0');
        failed = failed || std::fread(text.data(), 1, length, file) != length;
        return text;
    }

    std::string ReadName() { return ReadText(Read<uint16_t>()); }

    void Skip(uint32_t count) { failed = failed || fseeko(file, count, SEEK_CUR) != 0; }

private:
    std::FILE* file;
    bool failed = false;
};

ArchiveDirectory::File ReadFileRecord(FieldReader& reader, uint32_t baseOffset)
{
    ArchiveDirectory::File file;
    file.name = reader.ReadName();
    file.entry.offset = reader.Read<uint32_t>() + baseOffset;
    file.entry.storedSize = reader.Read<uint32_t>();
    file.entry.unpackedSize = reader.Read<uint32_t>();
    file.entry.method = static_cast<StorageMethod>(reader.Read<uint8_t>());
    return file;
}

template <typename Item, typename NameOf>
const Item* FindLast(const std::vector<Item>& items, std::string_view name, NameOf nameOf)
{
    const auto found = std::ranges::find(items.rbegin(), items.rend(), name, nameOf);
    return found != items.rend() ? &*found : nullptr;
}

} // namespace

std::unique_ptr<ArchiveDirectory> ArchiveDirectory::Read(std::FILE* archive)
{
    using ArchiveFormat::Tag;

    FieldReader reader(archive);
    if (reader.ReadText(ArchiveFormat::magic.size()) != ArchiveFormat::magic ||
        reader.Read<uint32_t>() != ArchiveFormat::version)
    {
        return nullptr;
    }
    const uint32_t baseOffset = reader.Read<uint32_t>();

    auto root = std::make_unique<ArchiveDirectory>();

    // Only the innermost directory grows, so the pointers to those around it stay valid.
    std::vector<ArchiveDirectory*> open = {root.get()};
    while (!reader.HasFailed() && open.size() <= maxDepth)
    {
        switch (static_cast<Tag>(reader.Read<uint8_t>()))
        {
        case Tag::DirectoryBegin:
            open.push_back(&open.back()->subdirectories.emplace_back());
            open.back()->name = reader.ReadName();
            break;
        case Tag::DirectoryEnd:
            open.resize(std::max<size_t>(open.size() - 1, 1));
            break;
        case Tag::File:
            open.back()->files.push_back(ReadFileRecord(reader, baseOffset));
            break;
        case Tag::Skip:
            reader.Skip(reader.Read<uint32_t>());
            break;
        case Tag::End:
            return root;
        }
    }
    return nullptr;
}

const ArchiveDirectory* ArchiveDirectory::FindDirectory(std::string_view path) const
{
    const ArchiveDirectory* directory = this;
    for (size_t slash = path.find('/'); directory && slash != path.npos; slash = path.find('/'))
    {
        directory = FindLast(directory->subdirectories, path.substr(0, slash), &ArchiveDirectory::name);
        path.remove_prefix(slash + 1);
    }
    return directory;
}

const ArchiveEntry* ArchiveDirectory::FindEntry(std::string_view path) const
{
    const ArchiveDirectory* directory = path.empty() ? nullptr : FindDirectory(path);
    if (!directory)
    {
        return nullptr;
    }
    const size_t slash = path.rfind('/');
    const File* file = FindLast(directory->files, slash == path.npos ? path : path.substr(slash + 1), &File::name);
    return file ? &file->entry : nullptr;
}

} // namespace QV
