#pragma once

#include "engine/ui/Sprite.h"
#include "source/game/customers/Mood.h"

#include <array>
#include <memory>
#include <optional>

class Timer;

/// The row of hearts that shows a customer group's mood: a small one for each level below the present one, and a last
/// one that drains with the mood timer, shakes and jumps away. Gains fill it and pop new ones in.
///
/// It starts transparent. Its group decides where it hangs and when it shows. It takes its tuning from the script
/// globals "Mood...", "HeartsEatingHideDelay" and "HeartAnimationParameters" when it is made.
class MoodHearts : public QV::Sprite
{
public:
    MoodHearts();
    MoodHearts(const MoodHearts&) = delete;

    /// Puts every heart back in its place, with the last one full.
    void Refresh(int mood);
    /// Stops a shake and a drain, ahead of a change of mood.
    void Interrupt();
    /// Does nothing during a gain.
    void Drain(int mood, const Timer& moodTimer);
    /// Starts the loss of the last heart when the timer is about to run out, once for each level.
    /// Scripts find the animation as "shakeHeart_" and the owner's name.
    void ShakeIfDue(int mood, const Timer& moodTimer, const QV::utf8string& ownerName);
    /// Empty until a shake has begun.
    const QV::utf8string& GetLoseHeartSound() const { return loseHeartSound; }

    /// `mood` is the level before the gain.
    void StartGain(int mood, int amount);
    bool IsGaining() const { return pendingGain > 0; }
    /// Returns the levels gained in the call that completes the gain, and 0 in every other.
    int UpdateGain(int mood, int ms);

    /// Lets the hearts appear one by one, or fades them, and says whether they are to be shown. A gain always shows
    /// them, and while the group eats they stay for a while after the last one.
    bool UpdateVisibility(int mood, bool wanted, bool eating, int ms);
    /// Whether that while, and half a second more, is not over yet.
    bool IsLingering() const;
    void Fade(int ms);
    /// Hangs the row at that point of the node.
    void AttachTo(QV::GameNode* node, const QV::PointF& position);
    /// To be added to the y of a place over a balloon.
    float GetYDisplacement() const;

private:
    struct Slot
    {
        QV::SmartPtr<QV::Sprite> outline;
        /// The filling of the last heart.
        QV::SmartPtr<QV::Sprite> inner;

        void Dress(bool last) const;
        void ClipTo(float filledHeight) const;
    };

    void PutInPlace(int index);
    void CancelShake();
    void StartShake(const Slot& slot, const QV::utf8string& ownerName);
    std::shared_ptr<QV::Modifier> AddShakePhase(QV::Modifier& animation, QV::Sprite& heart) const;
    std::shared_ptr<QV::Modifier> AddJumpPhases(QV::Modifier& previous, QV::Sprite& heart) const;
    float GetParameter(const char* key) const;
    void ShowPartialGain(int mood);
    void PopInGainedHearts(int mood);
    void Appear(int mood);

    std::array<Slot, Mood::LevelCount> slots;

    /// The last heart drains during this last fraction of the mood timer. The other four are in ms.
    float drainFraction = 0;
    float shakeLeadTime = 0;
    float appearLapse = 0;
    float fillDuration = 0;
    float eatingHideDelay = 0;
    QV::LuaVar parameters;

    bool hidden = true;
    bool shakeDone = false;
    std::weak_ptr<QV::Modifier> shake;
    QV::utf8string loseHeartSound;
    /// The height of what is left of the last heart; empty while that is full.
    std::optional<float> partialFill;
    int pendingGain = 0;
    float fillElapsed = 0;
    float timeSinceGain = 0;
};
