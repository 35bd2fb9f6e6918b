#include "source/game/objects/Moment.h"

#include "engine/core/Numeric.h"
#include "engine/core/messages/MessageData.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/scene/SoundNode.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/AddSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "engine/ui/modifiers/ModifierBlinkColor.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/dialogs/iScreenshotDialog.h"
#include "source/game/level/WindowSize.h"
#include "source/game/objects/iScreenshotScene.h"

using namespace QV;

namespace
{

constexpr float FrontFloor = 9999;
/// Keeps the sums of the durations within an int.
constexpr int MaxDurationMs = 100'000'000;

constexpr int HintBlinkMs = 1000;
constexpr int HintDimmedMs = 200;
constexpr float HintDimmedAlpha = 0.5f;

constexpr float BobRadius = 12;
constexpr int BobVerticalMs = 2000;
constexpr int BobHorizontalMs = 4000;
constexpr int PerfectFrameMs = 20;

constexpr float BarY = 90;
constexpr Color PerfectColor{0, 0.9f, 0};
constexpr Color PlainColor{1, 0.6f, 0};
/// From this part of the window on the bar blinks.
constexpr float WarningFraction = 0.75f;
constexpr int WarningBlinkMs = 200;
constexpr int BlinkingTag = 1;

constexpr int FloatingFadeMs = 500;
constexpr int CapturedFadeMs = 600;
constexpr int QuickFadeMs = 400;
constexpr float FlashRise = 60;
constexpr float FlashScale = 2;
constexpr float VolumePerMs = 0.0008f;

bool IsBlockedByDialog()
{
    const Scene* scene = GetCurrentScene();
    if (!scene || scene->GetDialogs().empty())
        return false;
    return scene->GetDialogs().size() > 1 || !scene->HasDialog("credits");
}

PointF ToGameLayer(const PointF& screenPoint)
{
    const Level* level = GetCurrentLevel();
    const LevelLayer* layer = level ? level->GetGameLayer() : nullptr;
    return layer ? layer->ToNodeLocal(screenPoint.x, screenPoint.y) : screenPoint;
}

} // namespace

Moment::Moment()
{
    SetLuaClass("Moment");
    SetClickable(true);
    SetWorldFloor(FrontFloor);
}

Moment::~Moment()
{
    RemoveClickHint();
}

void Moment::RegisterLuaClass(LuaState* state)
{
    LuaClass<Moment, Object>(state, "Moment")
        .Property("active", &Moment::active)
        .Property("hasBeenClicked", &Moment::hasBeenClicked)
        .Property("momentType", &Moment::momentType);
}

void Moment::Setup(const LuaVar& description)
{
    Object::Setup(description);
    sparkleSound = MakeSmart<SoundNode>(FindSound("for_memories_sparkles_loop:sound"));
    sparkleSound->Play(0, 0, 1, true, false);
    sparkleSound->SetVolume(0);

    description.Read("perfectFraction", perfectFraction);
    description.Read("circleRadius", circleRadius);
    description.Read("numStars", starCount);
    const auto readDuration = [&description](const char* key, int& ms) {
        ms = std::clamp(description.Get(key, ms), 0, MaxDurationMs);
    };
    readDuration("startDuration", times.start);
    readDuration("circleDuration", times.circle);
    readDuration("endDuration", times.end);
    readDuration("momentDuration", times.window);
}

void Moment::SetObsolete(bool value)
{
    Object::SetObsolete(value);
    if (value)
        RemoveClickHint();
}

void Moment::RemoveClickHint()
{
    if (clickHint)
        clickHint->SetObsolete(true);
}

PointF Moment::GetCircleCenter() const
{
    return Target(GetLuaTable().GetField("circleTarget")).GetPosition() + ToPoint(GetLuaField("circleOffset"));
}

// The frame

void Moment::Tick(int ms)
{
    const SmartPtr<Moment> self(this);
    Object::Tick(ms);

    const Level* level = GetCurrentLevel();
    const bool paused = level && level->IsSuspended();
    stars.SetSuspended(paused);
    if (paused)
        return;

    time = Truncate(static_cast<double>(time) + ms);
    if (!floatingNode && times.window > 0 && time >= times.WindowStart())
        OpenWindow();
    if (floatingNode)
    {
        const PointF place = ToPoint(GetLuaField("floatingThingPos"));
        floatingNode->SetLocation(place.x, place.y);
    }

    const bool blocked = IsBlockedByDialog();
    if (!blocked)
    {
        if (floatingNode)
            UpdateWindow();
        if (time >= times.LastMark())
            return End();
        UpdateSparkleSound(ms);
        if (time >= times.WindowEnd())
            Expire();
    }
    UpdateStars(!blocked);
}

void Moment::UpdateSparkleSound(int ms)
{
    if (!sparkleSound)
        return;

    const float change = static_cast<float>(time < times.WindowEnd() ? ms : -ms) * VolumePerMs;
    sparkleSound->SetVolume(std::clamp(sparkleSound->GetVolume() + change, 0.0f, 1.0f));
}

void Moment::UpdateStars(bool mayLeave)
{
    if (times.circle == 0 || !GetCurrentLevel())
        return;
    if (stars.IsEmpty())
        stars.Create(*this, starCount);

    const PointF topLeft = ToGameLayer({});
    const PointF size = ToGameLayer(GetWindowSize()) - topLeft;
    stars.Update(time, times, {GetCircleCenter(), circleRadius, {topLeft.x, topLeft.y, size.x, size.y}}, mayLeave);
}

void Moment::End()
{
    sparkleSound.Reset();
    if (hasBeenClicked)
        return;

    GetLuaField("finished") = true;
    SetObsolete(true);
}

// The click window

void Moment::OpenWindow()
{
    active = true;
    CreateClickHint();
    CreateFloatingThing();
    CreateBar();
}

void Moment::CreateClickHint()
{
    const PointF window = GetWindowSize();
    clickHint = MakeSmart<Label>("main_stroke_font:fonts@52");
    clickHint->SetName("Moment::m_ClickFloatingThingLabel");
    clickHint->SetLayerColor(Color::White, 0);
    clickHint->SetLayerColor(Color::Black, 1);
    clickHint->SetTextId("MOMENT_CLICK_HINT");
    clickHint->SetAnchorType(Anchor::Center);
    clickHint->SetLocation(window.x / 2, window.y - clickHint->GetHeight());
    clickHint->SetSkipScreenshot(true);

    GetLevelAnimationRoot()->Add(
        ModifierBlink::Create(clickHint, 1, HintDimmedAlpha, HintBlinkMs, HintBlinkMs, 0, HintDimmedMs));
    if (Scene* scene = GetCurrentScene())
        scene->AddComponent(clickHint, false);
}

void Moment::CreateFloatingThing()
{
    floatingNode = MakeSmart<Object>();
    floatingNode->SetName("Moment::m_FloatingThingNode");
    floatingNode->SetAlpha(0);
    AddChild(floatingNode.Get());

    floatingThing = MakeSmart<Object>();
    floatingThing->SetName("Moment::actualFloatingThing");
    floatingThing->SetDefaultSection("moments");
    floatingThing->SetBaseAnimation("floater");
    floatingThing->SetAnchorType(Anchor::Center);
    floatingNode->AddChild(floatingThing.Get());

    const ModifierPtr root = GetLevelAnimationRoot();
    const PointF radius(BobRadius, BobRadius);
    const PointF turn(0, TwoPi);
    for (const auto& wave : {ModifierLocationWave::CreateVertical(floatingThing, 0, radius, turn, BobVerticalMs,
                                                                  BobVerticalMs, ModifierFraction::Forever),
                             ModifierLocationWave::Create(floatingThing, 0, radius, turn, BobHorizontalMs,
                                                          BobHorizontalMs, ModifierFraction::Forever)})
    {
        wave->SetOption(Modifier::FromCurrent);
        root->Add(wave);
    }
    root->Add(ModifierAlpha::CreateTo(floatingNode, 1, FloatingFadeMs));
    CallHook("initFloatingThing", floatingThing);
}

void Moment::CreateBar()
{
    const SmartPtr<Sprite> bar = AddSprite(*floatingThing, "floater_bar:moments", {0, BarY}, Anchor::Top);
    barFill = AddSprite(*bar, "floater_bar_fill:moments", {}, Anchor::Top);
    barFill->SetName("Moment::m_FloatingThingBarFill");
}

void Moment::UpdateWindow()
{
    const float passed = static_cast<float>(time - times.WindowStart()) / static_cast<float>(times.window);
    const bool perfect = perfectFraction <= passed && perfectFraction <= 1 - passed;

    const float widthLeft = std::max(0.0f, 1 - passed) * barFill->GetWidth();
    barFill->SetClipShape({barFill->GetLeft(), barFill->GetTop(), widthLeft, barFill->GetHeight()});
    barFill->SetColorRGB(perfect ? PerfectColor : PlainColor);
    if (active && passed > WarningFraction && barFill->GetTag() != BlinkingTag)
    {
        barFill->SetTag(BlinkingTag);
        GetLevelAnimationRoot()->Add(
            CreateBlinkColorModifier(barFill, Color::White, Color::Red, WarningBlinkMs, WarningBlinkMs));
    }

    if (perfect == (floatingThing->currentAnimation.name == "perfect"))
        return;
    if (perfect)
        floatingThing->PlayAnimationDesc("perfect", Animation::Endless, Animation::WhenFinished::Stay, PerfectFrameMs);
    else
        floatingThing->PlayDefaultAnimation();
}

void Moment::FadeWindow(Modifier& group, int floatingFadeMs)
{
    // A script may have made it active before its window.
    if (!floatingNode)
        return;

    clickHint->RemoveAllModifiers();
    group.Add(ModifierAlpha::CreateTo(clickHint, 0, QuickFadeMs));
    floatingNode->RemoveAllModifiers();
    group.Add(ModifierAlpha::CreateTo(floatingNode, 0, floatingFadeMs));
}

void Moment::Expire()
{
    if (hasBeenClicked || !active)
        return;

    active = false;
    SetClickable(false);
    FadeWindow(*GetLevelAnimationRoot(), FloatingFadeMs);
}

// The click

bool Moment::IsInside(float screenX, float screenY) const
{
    if (!active)
        return false;

    const auto isHit = [=](const GameNode& node) { return node.IsInside(screenX, screenY); };
    return SpriteExt::IsInside(screenX, screenY) || FindDescendant<GameNode>(floatingNode.Get(), isHit, false) ||
           Distance(ToGameLayer({screenX, screenY}), GetCircleCenter()) <= GetLuaTable().Get("circleRadius", 0.0f);
}

bool Moment::OnMouseMove(const MouseMessageData& mouse)
{
    const HighlightState state = IsInside(mouse.x, mouse.y) ? HighlightState::Highlighted : HighlightState::None;
    SetHighlightState(state);
    for (const auto& part : CollectDescendants<Object>(floatingNode.Get(), false))
        part->SetHighlightState(state);
    return false;
}

bool Moment::OnMouseLeftDown(const MouseMessageData& mouse)
{
    if (hasBeenClicked)
        return false;

    if (IsInside(mouse.x, mouse.y))
    {
        Capture();
        if (momentType == ScreenshotType)
            TakeScreenshot();
    }
    return true;
}

void Moment::Capture()
{
    active = false;
    hasBeenClicked = true;
    StopLoopSample();
    if (floatingThing)
        floatingThing->GetLuaField("stopFlashing") = true;

    const ModifierPtr group = GetLevelAnimationRoot()->AddGroup("MomentCached");
    stars.FadeOut(*group, QuickFadeMs);
    FadeWindow(*group, CapturedFadeMs);

    PlaySample("for_memories_photoflash:sound");
    const PointF place = floatingNode ? floatingNode->GetLocation() : PointF();
    group->Add(
        ModifierParticles::Create(this, GetEffectLibrary(), "flashing", place.x, place.y - FlashRise, FlashScale));
}

void Moment::TakeScreenshot()
{
    const SmartPtr<Scene> scene = GetCurrentScene();
    const SmartPtr<Dialog> dialog = scene ? scene->CreateDialog("screenshot_preview") : nullptr;
    // Before the capture, so that the picture shows the room alone.
    SetObsolete(true);
    auto* preview = dynamic_cast<iScreenshotDialog*>(dialog.Get());
    if (!preview)
        return;

    auto* room = dynamic_cast<iScreenshotScene*>(scene.Get());
    const utf8string title = room ? room->GetScreenshotTitle() : utf8string();
    if (room)
        room->SetBrandingVisible(true);
    preview->ShowWithScreenshot("metagame", title.empty() ? "screenshot" : title, LookUpText("SHARE_METAGAME"),
                                GetLuaTable().GetGlobals().Get("share_metagame", ""));
    if (room)
    {
        room->SetBrandingVisible(false);
        room->SetScreenshotPreview(dialog.Get());
    }
}
