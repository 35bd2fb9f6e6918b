#pragma once

#include "engine/scene/Modifier.h"

#include <array>

namespace QV
{

class Sprite;

/// Plays a run of frames of a sprite's image, and leaves the run's last frame showing.
///
/// Frame numbers are held against the image that the sprite has at each tick: one that is too large means the last
/// frame, and a negative one counts back from the end. A frame time of 0 or less finishes at once.
class ModifierFrame : public Modifier
{
public:
    enum Direction
    {
        Forward,
        /// From the end frame to the start frame.
        Backward,
    };

    enum Type
    {
        Loop,
        /// Turns round at either end. Each arrival counts as a loop.
        PingPong,
    };

    /// The names that scripts use, in the order of the values.
    static constexpr std::array<const char*, 2> DirectionNames = {"forward", "backward"};
    static constexpr std::array<const char*, 2> TypeNames = {"loop", "pingpong"};

    static constexpr int Forever = -1;
    static constexpr int LastFrame = -1;

    ModifierFrame();
    ModifierFrame(int frameTimeMs, int loops, Direction direction, Type type);
    ModifierFrame(int frameTimeMs, int startFrame, int endFrame, int loops, Direction direction, Type type);

    /// Over all frames.
    static std::shared_ptr<ModifierFrame> Create(NodeArg sprite, int frameTimeMs, int loops,
                                                 Direction direction = Forward, Type type = Loop);
    static std::shared_ptr<ModifierFrame> Create(NodeArg sprite, int frameTimeMs, int startFrame, int endFrame,
                                                 int loops, Direction direction, Type type);

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;

    void SetDirection(Direction value) { direction = value; }

    /// A node that is no sprite leaves it without a client.
    void SetClient(NodeArg node) override;
    void EnsureClient() override;
    int Tick(int ms) override;
    void Finish() override;

private:
    SmartPtr<Sprite> GetSprite() const;
    int StepFrom(int frame, int frameCount) const;
    /// Returns the frame that follows the end frame.
    int BeginNextLoop(int frameCount);

    int frameTime;
    int startFrame;
    int endFrame;
    int loops;
    Direction direction;
    Type type;
    std::int64_t elapsed = 0;
    bool firstTick = true;
};

} // namespace QV
