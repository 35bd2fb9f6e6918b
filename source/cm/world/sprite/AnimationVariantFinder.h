#pragma once

#include "source/cm/world/sprite/AnimationCandidateList.h"

/// Finds the best image id that can be made of a list of words: the base, then any of the others in any order, joined
/// with "_". The id must exist and hold every mandatory word; the highest sum of priorities wins, then the most words.
///
/// The search is factorial in the number of words, so every answer is remembered.
class AnimationVariantFinder
{
public:
    struct Variant
    {
        /// The bare base when nothing better exists.
        QV::utf8string name;
        /// Whether it holds the mandatory words, judged by the bits of their priorities.
        bool allMandatory = false;
    };

    /// Sorts the list.
    Variant Find(AnimationCandidateList& list, const QV::utf8string& section);

private:
    struct CacheEntry
    {
        std::vector<AnimationCandidate> candidates;
        QV::utf8string section;
        Variant variant;
    };

    std::vector<CacheEntry> cache;
};
