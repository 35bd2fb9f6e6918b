#include "source/cm/effects/BalloonDialog.h"

#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/scene/modifiers/ModifierLuaFunction.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/Label.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/progress/Player.h"

using namespace QV;

namespace
{

/// The names that descriptions use, in the order of the values.
constexpr std::array AnimationKindNames = {"none", "dialogPopin", "dialogPopout", "popin", "popout"};
constexpr std::array TipSideNames = {"center", "left", "right"};

constexpr float MaxInitialTextWidth = 1150;
/// As the width of a layout: what the text and the content need.
constexpr float NaturalWidth = -1;

} // namespace

BalloonDialog::BalloonDialog() : content(MakeSmart<GameNode>("Balloon dialog: Icons node"))
{
    SetLuaClass("BalloonDialog");
    AppendChild(this, content.Get());
}

void BalloonDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<BalloonDialog, SpriteExt>(state, "BalloonDialog")
        .Property("doPopIn", &BalloonDialog::showAnimation)
        .Property("doPopOut", &BalloonDialog::hideAnimation)
        .Property("minWidth", &BalloonDialog::layoutWidth)
        .Property("minHeight", &BalloonDialog::layoutHeight)
        .Getter("contents", &BalloonDialog::content)
        .Property("restrictScreenPosition", &BalloonDialog::restrictScreenPosition)
        .Setter("textId", &BalloonDialog::SetTextId)
        .Setter("topPadding", &BalloonDialog::topPadding)
        .Setter("sidePadding", &BalloonDialog::sidePadding)
        .Setter("bottomPadding", &BalloonDialog::bottomPadding)
        .Setter("maxLineCount", &BalloonDialog::maxLineCount)
        .Method("onShow", &BalloonDialog::OnShow)
        .Method("onShowEnd", &BalloonDialog::OnShowEnd)
        .Method("onHide", &BalloonDialog::OnHide)
        .Method("onHideEnd", &BalloonDialog::OnHideEnd)
        .SkipSetupKeys({"doPopIn", "textId", "onShow", "onShowEnd", "onHide", "onHideEnd"});
    iInputListener::RegisterLua(state, "BalloonDialog");
}

void BalloonDialog::Setup(const LuaVar& description)
{
    if (const LuaVar choiceId = description.GetField("choiceId"); !choiceId.IsNil())
        GetLuaTable().SetField("choiceId", choiceId);
    SpriteExt::Setup(description);
    for (const char* hook : {"onShow", "onShowEnd", "onHide", "onHideEnd"})
        GetLuaTable().ImportFunctionField(description, hook);

    description.ReadEnum("tipSide", skin.tipSide, TipSideNames);
    description.ReadEnum("tipType", skin.tipType, BalloonTipTypeNames);
    description.Read("customTip", skin.customTip);
    description.Read("bubbleLayer", bubbleLayer);
    SetupContent(description.GetField("content"));
    description.Apply("textId", this, &BalloonDialog::SetTextId);

    if (const LuaVar popIn = description.GetField("doPopIn"); !popIn.IsNil())
        showAnimation = popIn ? AnimationKind::DialogPopIn : AnimationKind::None;
    description.ReadEnum("showAnimation", showAnimation, AnimationKindNames);
    description.ReadEnum("hideAnimation", hideAnimation, AnimationKindNames);
}

void BalloonDialog::SetupContent(const LuaVar& description)
{
    ObjectFactory* factory = GetServices().objectFactory;
    if (!description || !factory)
        return;

    if (content)
        content->SetObsolete(true);
    content = factory->CreateObjectFromDescription(description);
    AddChildShared(content);
}

Label* BalloonDialog::FindLabel() const
{
    return FindChild<Label>("message");
}

SpriteExt* BalloonDialog::FindPortrait() const
{
    return FindChild<SpriteExt>("portrait");
}

void BalloonDialog::SetTextId(const utf8string& id)
{
    const DataManager* data = GetServices().dataManager;
    Label* label = FindLabel();
    if (id.empty() || !data || !label)
        return;

    const utf8string variant = ChooseTextVariant(id);
    const utf8string& key = data->HasText(variant) ? variant : id;
    if (data->HasText(key))
        label->SetText(data->GetText(key));
}

utf8string BalloonDialog::ChooseTextVariant(const utf8string& id) const
{
    Player* player = GetCurrentPlayer();
    utf8string upgradeId;
    if (!player || !GetLuaTable().Read("upgradeId", upgradeId))
        return id;

    const utf8string choice = player->GetUpgradeSelection(upgradeId);
    return choice.empty() ? id : id + "_" + choice;
}

void BalloonDialog::OnShow()
{
    AttachToLayer();
    SetChildrenInputActive(false);
    if (Label* label = FindLabel())
    {
        label->SetMaxWidth(std::min(label->GetMaxWidth(), MaxInitialTextWidth));
        label->SetRoundPos(false);
    }
    contentBaseY = content ? content->GetY() : 0;

    UpdateScreenBounds();
    LayoutContent(NaturalWidth, false);
    CalculateVerticalPosition();
    PlayShowHideAnimation(showAnimation, 0, "onShowEnd");
}

void BalloonDialog::AttachToLayer()
{
    const Scene* scene = GetCurrentScene();
    const Level* level = GetCurrentLevel();
    if (bubbleLayer == "dialog" && scene)
        AppendChild(scene->GetDialogLayer(), this);
    else if (level && level->GetMessageLayer())
        level->GetMessageLayer()->AddChild(this);
}

void BalloonDialog::OnShowEnd()
{
    SetChildrenInputActive(true);
    showHideAnimation.reset();
}

void BalloonDialog::OnHide(int delayMs)
{
    if (hiding)
        return;

    hiding = true;
    SetChildrenInputActive(false);
    PlayShowHideAnimation(hideAnimation, delayMs, "onHideEnd");
}

void BalloonDialog::OnHideEnd()
{
    const SmartPtr<BalloonDialog> self(this);

    GetLuaTable().GetField("owner").CallMethod("removeMessageDialog", GetLuaTable().GetField("dialogId"));
    SetObsolete(true);
    showHideAnimation.reset();
}

void BalloonDialog::PlayShowHideAnimation(AnimationKind kind, int delayMs, const char* endHook)
{
    // A cancelled animation still calls its hook.
    if (const ModifierPtr running = showHideAnimation.lock())
        AnimTree::CancelModifier(running);

    ModifierPtr group;
    switch (kind)
    {
    case AnimationKind::DialogPopIn:
        group = CreatePopDialogInAnimation(this);
        break;
    case AnimationKind::DialogPopOut:
        group = CreatePopDialogOutAnimation(this, delayMs);
        break;
    case AnimationKind::PopIn:
    case AnimationKind::PopOut:
        group = CreatePopAnimation(this);
        break;
    default:
        group = AnimTree::AddGroupToCurrentScene("Delay " + GetName());
        group->Add(ModifierDelay::Create(delayMs));
        break;
    }

    group->AtEnd(ModifierLuaFunction::Create(GetLuaTable().GetField(endHook), GetLuaTable()))->SetClient(this);
    showHideAnimation = group;
}
