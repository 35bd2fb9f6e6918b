#pragma once

namespace QV
{

/// The shape of a modifier's progress: one curve for the start blended into one for the end.
/// A kind converts to an easing, so `Easing::EaseOut` can be passed wherever one is wanted.
class Easing
{
public:
    /// Scripts and data use these numbers.
    enum Kind
    {
        Linear = 0,
        EaseInOut = 1,
        EaseIn = 2,
        EaseOut = 3,
        /// The rest leave 0..1 near an end. Animation descriptions call them "back", "over", "backOver", "backOut" and
        /// "inOver".
        BounceBack = 4,
        Overshoot = 5,
        BounceBackOvershoot = 6,
        BounceBackEaseOut = 7,
        EaseInOvershoot = 8
    };

    constexpr Easing(Kind kind = Linear) : kind(kind) {}
    /// A number that is no kind gives the linear easing.
    constexpr explicit Easing(int number)
        : kind(number >= Linear && number <= EaseInOvershoot ? static_cast<Kind>(number) : Linear)
    {
    }

    /// The fraction of the way at the fraction t of the time.
    float Apply(float t) const;
    Kind GetKind() const { return kind; }
    /// "linear", "easeInOut", "easeIn", "easeOut", "bounceBack", "overshoot" and so on.
    const char* GetName() const;

    bool operator==(const Easing&) const = default;

private:
    Kind kind;
};

} // namespace QV
