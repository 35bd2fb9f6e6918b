#include "source/cm/tasks/kinds/RecordingFXTask.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"

namespace
{

struct Corner
{
    const char* name;
    /// In screens.
    QV::PointF place;
    float rotation;
};

constexpr Corner Corners[] = {
    {"recordingTLBorder", {0, 0}, 0},
    {"recordingTRBorder", {1, 0}, QV::Pi / 2},
    {"recordingBLBorder", {0, 1}, 3 * QV::Pi / 2},
    {"recordingBRBorder", {1, 1}, QV::Pi},
};

constexpr const char* IconName = "recordingIcon";
/// In screen widths, from the left and from the top.
constexpr float IconMargin = 0.025f;
constexpr int IconFrameTimeMs = 500;

template <class T>
T& AddNamedSprite(QV::GameNode& parent, const char* name, const char* imageId, const QV::PointF& position)
{
    const auto sprite = QV::MakeSmart<T>(position.x, position.y);
    sprite->SetImageById(imageId);
    sprite->SetName(name);
    sprite->SetAnchorType(QV::Anchor::TopLeft);
    parent.AddChild(sprite.Get());
    return *sprite;
}

void AddBracket(QV::GameNode& layer, const Corner& corner, const QV::PointF& screen)
{
    const QV::PointF position(corner.place.x * screen.x, corner.place.y * screen.y);
    auto& border = AddNamedSprite<QV::Sprite>(layer, corner.name, "live_square_back:gamescene_ui_compressed", position);
    AddNamedSprite<QV::Sprite>(border, "recordingLines", "live_square:gamescene_ui_compressed", {});
    border.SetRotation(corner.rotation);
}

void AddIcon(QV::GameNode& layer, float margin)
{
    auto& icon = AddNamedSprite<SpriteExt>(layer, IconName, "live_text:ui", {margin, margin});
    icon.SetDefaultSection("ui");
    icon.SetBaseAnimation("live_text");
    icon.PlayAnimation(Animation("live_text", Animation::Endless, IconFrameTimeMs));
}

/// Out of the level, the layer no longer moves or zooms with it.
void PinToScreen(QV::Sprite& layer)
{
    const QV::GameNode* root = QV::GetServices().gameTree;
    const QV::GameNode* scenes = root ? root->GetFirstChild() : nullptr;
    if (QV::GameNode* scene = scenes ? scenes->GetFirstChild() : nullptr)
        QV::GameNode::BecomeChildOf(scene, &layer);
    layer.SetLocation(0, 0);
    layer.SetScale(1.0f);
}

void Show(QV::Sprite& layer, const QV::iGameWindow& window)
{
    const QV::PointF screen(window.GetUnitWidth(), window.GetUnitHeight());
    PinToScreen(layer);
    for (const Corner& corner : Corners)
    {
        if (!layer.FindChild(corner.name))
            AddBracket(layer, corner, screen);
    }
    if (!layer.FindChild(IconName))
        AddIcon(layer, IconMargin * screen.x);
}

void Hide(QV::Sprite& layer, Level& level)
{
    for (const Corner& corner : Corners)
        layer.RemoveChildNamed(corner.name);
    layer.RemoveChildNamed(IconName);
    QV::GameNode::BecomeChildOf(&level, &layer);
}

} // namespace

RecordingFXTask::RecordingFXTask()
{
    SetLuaClass("RecordingFXTask");
}

void RecordingFXTask::Setup(const QV::LuaVar& description)
{
    Task::Setup(description);
    description.Read("showFX", showFX);
}

bool RecordingFXTask::Start()
{
    Level* level = GetCurrentLevel();
    QV::Sprite* layer = level ? level->GetEffectLayer() : nullptr;
    const QV::iGameWindow* window = QV::GetServices().window;
    if (!layer || !window)
        return true;

    if (showFX)
        Show(*layer, *window);
    else
        Hide(*layer, *level);
    return true;
}
