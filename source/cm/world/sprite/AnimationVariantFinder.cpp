#include "source/cm/world/sprite/AnimationVariantFinder.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"

using namespace QV;

namespace
{

constexpr unsigned MandatoryBit = AnimationCandidate::Mandatory;

unsigned WorthOf(const AnimationCandidate& candidate)
{
    return static_cast<unsigned>(candidate.worth);
}

unsigned PriorityOf(const AnimationCandidate& candidate)
{
    return WorthOf(candidate) & ~MandatoryBit;
}

/// One walk over every ordered selection of the words after the base.
class VariantSearch
{
public:
    VariantSearch(const std::vector<AnimationCandidate>& candidates, const utf8string& section)
        : candidates(candidates), suffix(section.empty() ? "" : ":" + section.str()), used(candidates.size())
    {
        for (const AnimationCandidate& candidate : candidates)
        {
            if (WorthOf(candidate) & MandatoryBit)
                mandatoryBits |= WorthOf(candidate);
        }
    }

    AnimationVariantFinder::Variant Run()
    {
        const AnimationCandidate& base = candidates.front();
        best = current = base.name.str();
        bestScore = PriorityOf(base);
        Extend(bestScore, WorthOf(base), 1);
        return {best, HasMandatoryBits(bestScore | MandatoryBit)};
    }

private:
    bool HasMandatoryBits(unsigned bits) const { return (bits & mandatoryBits) == mandatoryBits; }

    bool CurrentExists() const
    {
        const ResourceManager* resources = GetServices().resourceManager;
        return resources && resources->HasResource(current + suffix);
    }

    void Extend(unsigned scoreSoFar, unsigned bitsSoFar, int depth)
    {
        const std::size_t length = current.size();
        for (std::size_t i = 1; i < candidates.size(); ++i)
        {
            if (used[i])
                continue;

            const unsigned score = scoreSoFar + PriorityOf(candidates[i]);
            const unsigned bits = bitsSoFar | WorthOf(candidates[i]);
            current.append("_").append(candidates[i].name.str());

            used[i] = true;
            Extend(score, bits, depth + 1);
            used[i] = false;

            const bool better = score > bestScore || (score == bestScore && depth > bestDepth);
            if (better && HasMandatoryBits(bits) && CurrentExists())
            {
                best = current;
                bestScore = score;
                bestDepth = depth;
            }
            current.resize(length);
        }
    }

    const std::vector<AnimationCandidate>& candidates;
    const std::string suffix;
    std::vector<bool> used;
    unsigned mandatoryBits = 0;
    std::string current;
    std::string best;
    unsigned bestScore = 0;
    int bestDepth = 0;
};

} // namespace

AnimationVariantFinder::Variant AnimationVariantFinder::Find(AnimationCandidateList& list, const utf8string& section)
{
    list.SortByWorth();
    const std::vector<AnimationCandidate>& candidates = list.GetCandidates();
    if (candidates.empty())
        return {};
    if (candidates.size() == 1)
        return {candidates.front().name, true};

    for (const CacheEntry& entry : cache)
    {
        if (entry.candidates == candidates && entry.section == section)
            return entry.variant;
    }
    cache.push_back({candidates, section, VariantSearch(candidates, section).Run()});
    return cache.back().variant;
}
