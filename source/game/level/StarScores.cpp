#include "source/game/level/StarScores.h"

#include <algorithm>

namespace
{

/// A score and where it lies along the bar.
struct Mark
{
    int score;
    float place;
};

float PlaceBetween(const Mark& from, const Mark& to, int score)
{
    const float span = static_cast<float>(to.score) - static_cast<float>(from.score);
    const float part = span == 0 ? 1 : (static_cast<float>(score) - static_cast<float>(from.score)) / span;
    return from.place + (to.place - from.place) * part;
}

} // namespace

StarFlags StarScores::GetReached(int score) const
{
    StarFlags reached{};
    std::ranges::transform(thresholds, reached.begin(), [score](int threshold) { return score >= threshold; });
    return reached;
}

int StarScores::CountStars(int score) const
{
    int star = StarCount;
    while (star > 0 && score < thresholds[star - 1])
        --star;
    return star;
}

float StarScores::GetFillFraction(int score, const Places& places, bool firstStarOnly) const
{
    Mark passed{0, 0};
    for (int index = 0; index < (firstStarOnly ? 1 : StarCount); ++index)
    {
        const Mark next{thresholds[index], places[index]};
        if (score < next.score)
            return PlaceBetween(passed, next, score);
        passed = next;
    }
    return PlaceBetween(passed, {maximum, 1}, std::min(score, maximum));
}
