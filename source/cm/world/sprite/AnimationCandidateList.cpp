#include "source/cm/world/sprite/AnimationCandidateList.h"

#include <algorithm>

void AnimationCandidateList::Add(const QV::utf8string& name, int worth)
{
    if (!name.empty())
        candidates.push_back({name, worth});
}

bool AnimationCandidateList::Remove(std::string_view name)
{
    if (candidates.empty())
        return false;

    const auto found = std::find_if(candidates.begin() + 1, candidates.end(),
                                    [name](const AnimationCandidate& candidate) { return candidate.name == name; });
    if (found == candidates.end())
        return false;
    candidates.erase(found);
    return true;
}

bool AnimationCandidateList::CheckAutoFlip()
{
    if (flipExamined)
        return flip;

    const auto left = std::ranges::find(candidates, QV::utf8string("left"), &AnimationCandidate::name);
    flipExamined = true;
    flip = left != candidates.end();
    if (flip)
        left->name = "right";
    return flip;
}

void AnimationCandidateList::SortByWorth()
{
    if (candidates.empty())
        return;

    std::ranges::stable_sort(
        candidates.begin() + 1, candidates.end(), std::greater(),
        [](const AnimationCandidate& candidate) { return static_cast<unsigned>(candidate.worth); });
}
