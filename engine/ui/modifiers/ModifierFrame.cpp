#include "engine/ui/modifiers/ModifierFrame.h"

#include "engine/script/LuaClass.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <utility>

namespace QV
{

namespace
{

constexpr int DefaultFrameTimeMs = 100;

int ResolveFrame(int number, int frameCount)
{
    return std::max(number < 0 ? number + frameCount : std::min(number, frameCount - 1), 0);
}

} // namespace

ModifierFrame::ModifierFrame() : ModifierFrame(DefaultFrameTimeMs, Forever, Forward, Loop) {}

ModifierFrame::ModifierFrame(int frameTimeMs, int loops, Direction direction, Type type)
    : ModifierFrame(frameTimeMs, 0, LastFrame, loops, direction, type)
{
}

ModifierFrame::ModifierFrame(int frameTimeMs, int startFrame, int endFrame, int loops, Direction direction, Type type)
    : frameTime(frameTimeMs), startFrame(startFrame), endFrame(endFrame), loops(loops), direction(direction), type(type)
{
    SetLuaClass("ModifierFrame");
}

std::shared_ptr<ModifierFrame> ModifierFrame::Create(NodeArg sprite, int frameTimeMs, int loops, Direction direction,
                                                     Type type)
{
    return MakeModifier<ModifierFrame>(sprite, frameTimeMs, loops, direction, type);
}

std::shared_ptr<ModifierFrame> ModifierFrame::Create(NodeArg sprite, int frameTimeMs, int startFrame, int endFrame,
                                                     int loops, Direction direction, Type type)
{
    return MakeModifier<ModifierFrame>(sprite, frameTimeMs, startFrame, endFrame, loops, direction, type);
}

void ModifierFrame::RegisterLuaClass(LuaState* state)
{
    LuaClass<ModifierFrame, Modifier>(state, "ModifierFrame");
}

void ModifierFrame::Setup(const LuaVar& description)
{
    Modifier::Setup(description);
    description.Read("loopCount", loops);
    description.Read("frameTime", frameTime);
    description.ReadEnum("frameDirection", direction, DirectionNames);
}

void ModifierFrame::SetClient(NodeArg node)
{
    Modifier::SetClient(dynamic_cast<Sprite*>(node.Get()));
}

void ModifierFrame::EnsureClient()
{
    Modifier::EnsureClient();
    if (direction == Backward)
        std::swap(startFrame, endFrame);
}

int ModifierFrame::Tick(int ms)
{
    const SmartPtr<Sprite> sprite = GetSprite();
    if (!sprite || frameTime <= 0)
    {
        Finish();
        return ms;
    }

    const int frameCount = sprite->GetFrameCount();
    int frame = std::exchange(firstTick, false) ? ResolveFrame(startFrame, frameCount) : sprite->GetFrame();
    for (elapsed += ms; elapsed >= frameTime;)
    {
        elapsed -= frameTime;
        if (frame != ResolveFrame(endFrame, frameCount))
            frame = StepFrom(frame, frameCount);
        else if (loops != 1)
            frame = BeginNextLoop(frameCount);
        else
        {
            Finish();
            return static_cast<int>(std::min<std::int64_t>(ms, elapsed));
        }
    }
    sprite->SetFrame(frame);
    return Running;
}

void ModifierFrame::Finish()
{
    EnsureStarted();
    Modifier::Finish();
    if (const SmartPtr<Sprite> sprite = GetSprite())
        sprite->SetFrame(ResolveFrame(endFrame, sprite->GetFrameCount()));
}

SmartPtr<Sprite> ModifierFrame::GetSprite() const
{
    // SetClient admits nothing else.
    return static_cast<Sprite*>(GetClient().Get());
}

int ModifierFrame::StepFrom(int frame, int frameCount) const
{
    if (direction == Forward)
        return frame >= frameCount - 1 ? 0 : frame + 1;
    return frame <= 0 ? frameCount - 1 : frame - 1;
}

int ModifierFrame::BeginNextLoop(int frameCount)
{
    if (loops > 0)
        --loops;
    if (type == Loop)
        return ResolveFrame(startFrame, frameCount);

    std::swap(startFrame, endFrame);
    direction = direction == Forward ? Backward : Forward;
    const int first = ResolveFrame(startFrame, frameCount);
    const int last = ResolveFrame(endFrame, frameCount);
    // The frame at the turn has just been shown.
    const bool hasNext = direction == Forward ? first < last : first > last;
    return hasNext ? StepFrom(first, frameCount) : first;
}

} // namespace QV
