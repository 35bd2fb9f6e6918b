#include "engine/framework/FrameTasks.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/TaskManager.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameTree.h"
#include "engine/ui/RenderWalk.h"

namespace QV
{

TaskTickUpdate::TaskTickUpdate(SmartPtr<GameTree> root, std::shared_ptr<AnimTree> animTree)
    : iTask("UpdateTask"), root(std::move(root)), animTree(std::move(animTree))
{
}

void TaskTickUpdate::Update(int ms)
{
    if (root)
        root->Update(ms);
    if (animTree)
        animTree->Update(ms);
    if (MessageSender* sender = GetServices().messageSender)
        sender->DispatchQueued();
}

TaskRender::TaskRender(SmartPtr<GameTree> root, Renderer& renderer)
    : iTask("RenderTask"), root(std::move(root)), renderer(renderer)
{
    renderer.SetFrameDrawer([this](Graphics& graphics, int renderMask) { RenderOneFrame(&graphics, renderMask); });
}

TaskRender::~TaskRender()
{
    renderer.SetFrameDrawer(nullptr);
}

void TaskRender::Update(int /*ms*/)
{
    if (const iGameWindow* window = GetServices().window; window && window->IsSuspended())
        return;
    if (const std::shared_ptr<Graphics> graphics = renderer.GetTargetGraphics(); RenderOneFrame(graphics.get()))
        renderer.Present();
}

bool TaskRender::RenderOneFrame(Graphics* graphics, int renderFilter)
{
    if (!graphics)
    {
        QV_LOG_ERROR("Create Backbuffer Graphics failed.");
        return false;
    }
    if (!graphics->Begin())
        return false;

    const iGameWindow* window = GetServices().window;
    const float pixelsPerUnit = window ? window->GetPixelsPerUnit() : 1;
    graphics->PushTransform(Matrix3x3(pixelsPerUnit, pixelsPerUnit, 1));
    if (root)
        RenderTree(*root, *graphics, renderFilter);
    graphics->PopTransform();
    return graphics->End();
}

TaskPurge::TaskPurge(SmartPtr<GameTree> root, std::shared_ptr<AnimTree> animTree, Renderer* renderer)
    : iTask("PurgeTask"), root(std::move(root)), animTree(std::move(animTree)), renderer(renderer)
{
}

void TaskPurge::Update(int /*ms*/)
{
    if (root)
        root->RemoveObsoleteNodes();
    if (animTree)
        animTree->Prune();
    if (renderer && GetTaskManager())
        renderer->EvictUnusedTextures(GetTaskManager()->GetCurrentTime());
}

} // namespace QV
