#include "source/game/hints/Focus9Slice.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/BorderSprite.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/world/Character.h"

using namespace QV;

namespace
{

constexpr int FadeMs = 500;
constexpr float FrameBorder = 8;

struct Look
{
    const char* name;
    /// Null keeps the frame's image.
    const char* imageId;
    /// A beam stands on its point and opens sideways; any other hole is centred on it and scales evenly.
    bool beam;
    /// The scale from which the hole opens and to which it closes.
    float restScale;
    int openMs;
    Easing::Kind openEasing;
    int closeMs;
};

/// By Focus9Slice::Style.
constexpr Look Looks[] = {
    {"Focus", "spotlight_focus:gamescene", false, 5, 1500, Easing::EaseOut, 1000},
    {"Angel", "spotlight_angel:gamescene", true, 0, 500, Easing::EaseInOvershoot, 250},
    {"Devil", "spotlight_devil:gamescene", true, 0, 500, Easing::EaseInOvershoot, 250},
    {"Custom", nullptr, false, 0, 500, Easing::EaseInOvershoot, 500},
};

const Look& GetLook(Focus9Slice::Style style)
{
    return Looks[static_cast<int>(style)];
}

ModifierPtr ScaleHole(NodeArg hole, const Look& look, float from, float to, int ms, Easing easing)
{
    const ModifierScale::Ptr step = ModifierScale::CreateUniform(hole, from, to, ms, easing);
    if (look.beam)
        step->SetAxes(OnlyX);
    return step;
}

} // namespace

Focus9Slice::Focus9Slice()
    : followTarget(GetCurrentLevelHero()), frame(MakeSmart<BorderSprite>()), hole(MakeSmart<Sprite>())
{
    SetLuaClass("Focus9Slice");
    frame->SetBorders(FrameBorder, FrameBorder, FrameBorder, FrameBorder);
    frame->SetStretchOutside(true);
    AddChild(frame.Get());

    hole->SetImageById("dummy");
    hole->SetAnchorType(Anchor::Bottom);
    hole->SetVisible(false);
    AddChild(hole.Get());
    SetVisible(false);
}

Focus9Slice::~Focus9Slice() = default;

void Focus9Slice::RegisterLuaClass(LuaState* state)
{
    LuaClass<Focus9Slice, Sprite>(state, "Focus9Slice")
        .Setter("setFollowTarget", &Focus9Slice::SetFollowTargetByName)
        .Setter("setFollowOffset", &Focus9Slice::followOffset)
        .Setter("setTargetScale", &Focus9Slice::targetScale)
        .Setter("setCustomImage", &Focus9Slice::SetCustomImage)
        .Method("show", &Focus9Slice::ShowByName)
        .Method("hide", &Focus9Slice::Hide)
        .Method("skip", &Focus9Slice::Skip)
        .Method("showTargetInFront", &Focus9Slice::ShowTargetInFront);
}

void Focus9Slice::Tick(int /*ms*/)
{
    if (IsVisible())
        UpdateFollow();
}

void Focus9Slice::ShowByName(const utf8string& styleName, float alpha)
{
    for (int index = 0; index < std::ssize(Looks); ++index)
    {
        if (styleName == Looks[index].name)
            Show(static_cast<Style>(index), alpha);
    }
}

void Focus9Slice::Show(Style newStyle, float alpha)
{
    style = newStyle;
    ApplyStyle();
    RemoveStyleEffect();
    if (ResourceManager* resources = GetServices().resourceManager; resources && style == Style::Angel)
    {
        lightEffect = MakeSmart<ParticleEffect>(resources->GetParticleLibrary("particles/effects"), "LightRay");
        AddChild(lightEffect.Get());
        lightEffect->Start();
    }

    if (!IsVisible())
    {
        // The first frame may be drawn before the fade has had a tick.
        SetAlpha(0);
        SetVisible(true);
        AnimTree::AddGroupToCurrentScene()->Add(ModifierAlpha::CreateFromTo(this, 0, alpha, FadeMs));
    }
    UpdateFollow();
}

void Focus9Slice::ApplyStyle()
{
    const Look& look = GetLook(style);
    if (look.imageId)
        frame->SetImageById(look.imageId);
    if (frame->GetImage())
        hole->SetSize(static_cast<float>(frame->GetFrameWidth()), static_cast<float>(frame->GetFrameHeight()));
    if (look.beam)
        hole->SetScaleY(targetScale);
    hole->SetAnchorType(look.beam ? Anchor::Bottom : Anchor::Center);
    AnimTree::AddGroupToCurrentScene()->Add(
        ScaleHole(hole, look, look.restScale, targetScale, look.openMs, look.openEasing));
}

void Focus9Slice::Hide()
{
    const Look& look = GetLook(style);
    const ModifierPtr vanish =
        AnimTree::AddGroupToCurrentScene()
            ->Add(ModifierAlpha::CreateFromTo(this, GetAlpha(), 0, FadeMs))
            ->Also(ScaleHole(hole, look, targetScale, look.restScale, look.closeMs, Easing::EaseOut))
            ->Add(ModifierVisible::Create(this, ModifierVisible::Hide));
    vanish->Add(ModifierFunction::CreateBound(this, &Focus9Slice::RemoveStyleEffect));
    hideAnimation = vanish;
    PutTargetBack();
}

void Focus9Slice::Skip()
{
    if (const ModifierPtr vanish = hideAnimation.lock())
        vanish->SetCancelled(true);
    RemoveStyleEffect();
    SetVisible(false);
}

void Focus9Slice::RemoveStyleEffect()
{
    if (lightEffect)
        lightEffect->SetObsolete(true);
    lightEffect = nullptr;
}

void Focus9Slice::SetFollowTarget(GameNode* node)
{
    PutTargetBack();
    followTarget = node;
}

void Focus9Slice::SetFollowTargetByName(const utf8string& nodeName)
{
    const Scene* scene = GetCurrentScene();
    SetFollowTarget(scene ? scene->FindChild(nodeName) : nullptr);
}

void Focus9Slice::ShowTargetInFront()
{
    PutTargetBack();
    const SmartPtr<GameNode> target = followTarget.Lock();
    if (!target || target->IsObsolete())
        return;
    savedParent = target->GetParent();
    savedSibling = target->GetSibling();
    MoveInFrontOf(this, target.Get());
}

void Focus9Slice::PutTargetBack()
{
    const SmartPtr<GameNode> home = std::exchange(savedParent, nullptr).Lock();
    const SmartPtr<GameNode> sibling = std::exchange(savedSibling, nullptr).Lock();
    const SmartPtr<GameNode> target = followTarget.Lock();
    // A move would bring an obsolete node back to life.
    if (!home || !target || target->IsObsolete())
        return;
    if (sibling && sibling->GetParent() == home.Get())
        MoveBehind(sibling.Get(), target.Get());
    else
        AppendChild(home.Get(), target.Get());
}

void Focus9Slice::SetCustomImage(const utf8string& imageId)
{
    ResourceManager* resources = GetServices().resourceManager;
    if (const std::shared_ptr<Image> custom = resources ? resources->GetImage(imageId) : nullptr)
        frame->SetImage(custom);
}

void Focus9Slice::UpdateFollow()
{
    const iGameWindow* window = GetServices().window;
    if (!window || !GetParent())
        return;
    if (followTarget.IsExpired())
    {
        savedParent = nullptr;
        followTarget = GetCurrentLevelHero();
    }

    const PointF corner = GetParent()->ToNodeLocal(0, 0);
    const PointF screen{window->GetUnitWidth(), window->GetUnitHeight()};
    SetLocation(corner.x, corner.y);
    frame->SetSize(screen.x, screen.y);

    if (const GameNode* target = followTarget.Get())
    {
        const PointF point = ToNodeLocal(target->GetScreenX(), target->GetScreenY()) + followOffset;
        hole->SetLocation(point.x, point.y);
        if (lightEffect)
            lightEffect->SetLocation(point.x, point.y - screen.y / 2);
    }
    frame->SetCenterOffset(hole->GetScaledCenter() - screen / 2);
    frame->SetImageSize(hole->GetScaledSize());
}
