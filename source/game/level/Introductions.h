#pragma once

#include "engine/core/geometry/Point.h"
#include "engine/core/text/utf8string.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace QV
{
class Modifier;
} // namespace QV

class MorLevel;
class MorPlayer;
class SpriteExt;

/// Left to right among places of about the same height, otherwise top to bottom.
bool IntroductionOrder(const QV::PointF& a, const QV::PointF& b);

/// A stable sort by IntroductionOrder, which is not transitive and so must not be given to the standard sorts.
template <class T, class GetPosition>
void SortForIntroduction(std::vector<T>& items, const GetPosition& getPosition)
{
    for (auto next = items.begin(); next != items.end(); ++next)
    {
        const QV::PointF position = getPosition(*next);
        auto place = next;
        while (place != items.begin() && IntroductionOrder(position, getPosition(*(place - 1))))
            --place;
        std::rotate(place, next, next + 1);
    }
}

/// Celebrates, one after another, what a profile has not yet seen in a level's room: the entertainer, a bigger tray,
/// new objects and newly bought styles. What stands there on an episode's first shift only counts as seen.
/// It lives for the one call.
class Introductions
{
public:
    Introductions(MorLevel& level, MorPlayer& player);

    void Play();

private:
    void IntroduceEntertainer();
    void IntroduceTrays();
    void IntroduceObject(const SpriteExt& object);
    void IntroduceBoughtStyle(const SpriteExt& object);

    /// True when the profile had not seen that thing in this room.
    bool MarkSeen(const QV::utf8string& thing);
    bool IsFirstShift() const;
    void Celebrate(const SpriteExt& object, const QV::utf8string& textId);

    MorLevel& level;
    MorPlayer& player;
    QV::utf8string room;
    /// The last link of the celebrations so far.
    std::shared_ptr<QV::Modifier> chain;
};
