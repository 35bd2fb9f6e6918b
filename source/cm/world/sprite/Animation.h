#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/utf8string.h"
#include "engine/script/LuaObject.h"

#include <array>
#include <functional>
#include <map>

/// A clip: how a SpriteExt plays one image sequence. It is a value and does not play itself; the sprite copies it.
///
/// A clip gets its Lua table only when it is set up from a description, so building and copying clips in native code
/// costs Lua nothing. Frames count from 0.
class Animation : public QV::BaseObject, public QV::LuaObject
{
public:
    enum class WhenFinished
    {
        Rewind,
        Default, ///< The sprite goes back to its default clip.
        Stay,
    };

    enum class PlaybackType
    {
        Default,
        Reversed,
        PingPong,
        ReversedPingPong, ///< Starts forwards too, unless `reversed` is set.
    };

    enum class PlayDuringStory
    {
        No,
        Yes,
        Undetermined, ///< The level decides when a sprite applies the clip.
    };

    struct FrozenFrame
    {
        /// The extra frame steps for which the frame stays, and those counted so far.
        int hold = 0;
        int count = 0;
    };
    using FrozenFrames = std::map<int, FrozenFrame>;

    /// The names that scripts use, in the order of the values.
    static constexpr std::array<const char*, 3> WhenFinishedNames = {"rewind", "default", "stay"};
    static constexpr std::array<const char*, 4> PlaybackTypeNames = {"Default", "Reversed", "Ping pong",
                                                                     "Reversed ping pong"};

    static constexpr int Endless = -1;
    /// As the frame time: the sprite's own, or whatever fits the duration of the task that plays the clip.
    static constexpr int DefaultFrameTime = -1;
    static constexpr int CalculateFrameTime = -2;
    /// As the start or end frame: that end of the image.
    static constexpr int WholeImage = -1;

    /// Here and in every copy a start or end frame of 0 becomes WholeImage: clip data writes 0 for "not given".
    explicit Animation(const QV::utf8string& name = {}, int cycles = 0, int frameTime = DefaultFrameTime,
                       WhenFinished whenFinished = WhenFinished::Stay,
                       PlaybackType playbackType = PlaybackType::Default, bool flipped = false,
                       PlayDuringStory playDuringStory = PlayDuringStory::Undetermined, int startFrame = WholeImage,
                       int endFrame = WholeImage, FrozenFrames frozenFrames = {});
    /// From a name, or from {name, cycles, frameTime, whenFinished, flipped, playDuringStory, playbackType} with or
    /// without keys.
    explicit Animation(const QV::LuaVar& description);
    /// The copy has neither callback.
    Animation(const Animation& other);
    /// Takes over `finishedAction`, and keeps its own `onFinishedCallback`.
    Animation& operator=(const Animation& other);

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    /// An unknown name gives Default.
    static PlaybackType ParsePlaybackType(const QV::utf8string& text);

    void SetInfinite() { cycles = Endless; }
    void SetFinishedAction(std::function<void()> action) { finishedAction = std::move(action); }

    bool IsBackwards() const { return reversed || playbackType == PlaybackType::Reversed; }
    bool IsPingPong() const
    {
        return playbackType == PlaybackType::PingPong || playbackType == PlaybackType::ReversedPingPong;
    }

    /// Reads holder.frozenFrames, a list of {x = frame, y = hold}. Without such a list nothing changes.
    void SetFrozenFrames(const QV::LuaVar& holder);
    /// Whether the frame has not yet stayed for its extra steps.
    bool IsFrameHeld(int frame) const;
    void IncFrozenCount(int frame);
    void ResetFrozenCount(int frame);

    QV::utf8string name;
    /// The cycles still to play: 0 stands still, and a negative number is endless.
    int cycles = 0;
    /// In ms.
    int frameTime = DefaultFrameTime;
    int startFrame = WholeImage;
    int endFrame = WholeImage;
    /// Ping-pong playback turns it over at the ends.
    bool reversed = false;
    WhenFinished whenFinished = WhenFinished::Stay;
    PlaybackType playbackType = PlaybackType::Default;
    bool flipped = false;
    PlayDuringStory playDuringStory = PlayDuringStory::Undetermined;
    FrozenFrames frozenFrames;
    /// The script's and the native call at the end of the last cycle.
    QV::LuaVar onFinishedCallback;
    std::function<void()> finishedAction;

private:
    void CopyPlayback(const Animation& other);
    void ReadDescription(const QV::LuaVar& description);
    void TreatZeroFramesAsUnset();
};
