#pragma once

#include "engine/core/text/utf8string.h"

#include <vector>

/// The name without its "[...]" tags. A tag that is not closed runs to the end.
QV::utf8string StripBracketTags(const QV::utf8string& name);

/// The products that can be made in a level, and what may be asked about a name while a product is being assembled.
///
/// In a name "#" stands before each part, "+" between the components of a part and "." before a suffix. But for
/// Contains, a question that fails for a name is asked again without its bracket tags.
class PossibleProducts
{
public:
    struct Entry
    {
        QV::utf8string name;
        /// False for a product that may not lie on the tray.
        bool validForTray = true;
    };

    std::vector<QV::utf8string> GetNames() const;
    void Add(const QV::utf8string& name, bool validForTray = true) { entries.push_back({name, validForTray}); }
    void Clear() { entries.clear(); }
    /// Only the first entry of that name is changed.
    void SetValidForTray(const QV::utf8string& name, bool valid);

    bool Contains(const QV::utf8string& name) const;
    bool IsValid(const QV::utf8string& name, bool forTray) const;
    /// A longer product begins with the name, which is not empty.
    bool IsStart(const QV::utf8string& name) const;
    /// For the tray any start counts; otherwise only one that ends before a "#" or a ".".
    bool IsValidOrStart(const QV::utf8string& name, bool forTray) const;
    /// A product begins with the name and goes on with a further part.
    bool IsCompoundPrefix(const QV::utf8string& name) const;
    /// A product begins with the prefix, and has the part's first occurrence somewhere after its own start.
    bool HasProductContaining(const QV::utf8string& prefix, const QV::utf8string& part) const;

private:
    std::vector<Entry> entries;
};
