#pragma once

#include "engine/core/text/utf8string.h"

#include <string_view>
#include <vector>

/// One word of an image id. Bit 30 of its worth makes it mandatory; the other bits are its priority.
struct AnimationCandidate
{
    static constexpr int Mandatory = 0x40000000;

    QV::utf8string name;
    int worth = 0;

    bool operator==(const AnimationCandidate&) const = default;
};

/// The words from which the image id of a clip may be put together, the base animation first.
class AnimationCandidateList
{
public:
    /// An empty word is left out.
    void Add(const QV::utf8string& name, int worth);
    /// Removes the first word of that name after the base, and says whether there was one.
    bool Remove(std::string_view name);
    /// Turns "left" into "right" the first time it is asked, and says whether the image must be mirrored.
    bool CheckAutoFlip();
    /// Puts the words after the base in the order of falling worth; equal ones keep theirs.
    void SortByWorth();

    const std::vector<AnimationCandidate>& GetCandidates() const { return candidates; }

private:
    std::vector<AnimationCandidate> candidates;
    bool flipExamined = false;
    bool flip = false;
};
