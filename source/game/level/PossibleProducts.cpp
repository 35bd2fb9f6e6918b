#include "source/game/level/PossibleProducts.h"

#include <algorithm>

using QV::utf8string;

namespace
{

using Entry = PossibleProducts::Entry;

/// Whether test(entry, name) holds for some entry, with the name as it is or without its tags.
template <class Test>
bool AnyMatches(const std::vector<Entry>& entries, const utf8string& name, const Test& test)
{
    const auto matchesAs = [&](const utf8string& asked) {
        return std::ranges::any_of(entries, [&](const Entry& entry) { return test(entry, asked); });
    };
    return matchesAs(name) || (name.Contains("[") && matchesAs(StripBracketTags(name)));
}

/// The product begins with the name and goes on with one of the separators.
bool ContinuesWith(const utf8string& product, const utf8string& name, std::string_view separators)
{
    return product.ByteLength() > name.ByteLength() && product.StartsWith(name) &&
           separators.find(product.str()[name.str().size()]) != std::string_view::npos;
}

} // namespace

utf8string StripBracketTags(const utf8string& name)
{
    std::string stripped;
    bool inTag = false;
    for (const char byte : name.str())
    {
        if (inTag)
            inTag = byte != ']';
        else if (byte == '[')
            inTag = true;
        else
            stripped += byte;
    }
    return stripped;
}

std::vector<utf8string> PossibleProducts::GetNames() const
{
    std::vector<utf8string> names;
    for (const Entry& entry : entries)
        names.push_back(entry.name);
    return names;
}

void PossibleProducts::SetValidForTray(const utf8string& name, bool valid)
{
    if (const auto entry = std::ranges::find(entries, name, &Entry::name); entry != entries.end())
        entry->validForTray = valid;
}

bool PossibleProducts::Contains(const utf8string& name) const
{
    return std::ranges::find(entries, name, &Entry::name) != entries.end();
}

bool PossibleProducts::IsValid(const utf8string& name, bool forTray) const
{
    // Only the first entry of a name counts: adding a product again does not let it onto the tray.
    const auto isValidAs = [&](const utf8string& asked) {
        const auto entry = std::ranges::find(entries, asked, &Entry::name);
        return entry != entries.end() && (!forTray || entry->validForTray);
    };
    return isValidAs(name) || (name.Contains("[") && isValidAs(StripBracketTags(name)));
}

bool PossibleProducts::IsStart(const utf8string& name) const
{
    return AnyMatches(entries, name, [](const Entry& entry, const utf8string& asked) {
        return !asked.empty() && entry.name.ByteLength() > asked.ByteLength() && entry.name.StartsWith(asked);
    });
}

bool PossibleProducts::IsValidOrStart(const utf8string& name, bool forTray) const
{
    if (forTray)
        return IsStart(name) || IsValid(name, true);

    return AnyMatches(entries, name, [](const Entry& entry, const utf8string& asked) {
        return !asked.empty() && (entry.name == asked || ContinuesWith(entry.name, asked, "#."));
    });
}

bool PossibleProducts::IsCompoundPrefix(const utf8string& name) const
{
    return AnyMatches(entries, name, [](const Entry& entry, const utf8string& asked) {
        return ContinuesWith(entry.name, asked, "#");
    });
}

bool PossibleProducts::HasProductContaining(const utf8string& prefix, const utf8string& part) const
{
    return AnyMatches(entries, prefix, [&part](const Entry& entry, const utf8string& asked) {
        return entry.name.StartsWith(asked) && entry.name.Find(part) > 0;
    });
}
