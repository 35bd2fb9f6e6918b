#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/iTask.h"

#include <memory>

// The engine's own work in every frame. Any of the components given to these tasks may be missing.
namespace QV
{

class AnimTree;
class GameTree;
class Graphics;
class Renderer;

/// Ticks the nodes, then the animations, then delivers the queued messages.
class TaskTickUpdate : public iTask
{
public:
    TaskTickUpdate(SmartPtr<GameTree> root, std::shared_ptr<AnimTree> animTree);

    void Update(int ms) override;

private:
    SmartPtr<GameTree> root;
    std::shared_ptr<AnimTree> animTree;
};

/// Draws the node tree and presents the frame. It also draws the renderer's screen captures.
class TaskRender : public iTask
{
public:
    TaskRender(SmartPtr<GameTree> root, Renderer& renderer);
    ~TaskRender() override;

    void Update(int ms) override;

    /// Leaves out the sprites whose render mask lacks a bit of the filter. True when there is a frame to present.
    bool RenderOneFrame(Graphics* graphics, int renderFilter = 0);

private:
    SmartPtr<GameTree> root;
    Renderer& renderer;
};

/// Releases the obsolete nodes, the finished animations and the textures that are no longer drawn.
class TaskPurge : public iTask
{
public:
    TaskPurge(SmartPtr<GameTree> root, std::shared_ptr<AnimTree> animTree, Renderer* renderer);

    void Update(int ms) override;

private:
    SmartPtr<GameTree> root;
    std::shared_ptr<AnimTree> animTree;
    Renderer* renderer;
};

} // namespace QV
