#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/Label.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"

using namespace QV;

namespace
{

/// The content spells the id this way.
constexpr const char* BadgeImage = "unlock_animaton:gamescene";

constexpr float CaptionSize = 40;
constexpr float CaptionRotation = -0.1f;
constexpr float CaptionSkew = -0.3f;
constexpr Color CaptionOutline{0x00AD140Fu};

constexpr int BadgeFrameMs = 100;
constexpr int EndlessLoops = -1;
constexpr int BadgeFadeInMs = 200;
constexpr int BadgeGrowMs = 300;
constexpr int BadgeShownMs = 950;
constexpr int DustFadeInMs = 150;
constexpr int BadgeVanishMs = 150;
constexpr int DustFadeOutMs = 800;
constexpr int PauseAfterMs = 1150;

SmartPtr<Label> CreateCaption(const utf8string& text)
{
    const auto caption = MakeSmart<Label>("main_stroke_font:fonts");
    caption->SetAnchorType(Anchor::Center);
    caption->SetAlign(TextAlign::Center);
    caption->SetRoundPos(false);
    caption->SetRotation(CaptionRotation);
    caption->SetTextSize(CaptionSize);
    caption->SetSkewX(CaptionSkew);
    caption->SetLayerColor(Color::White, 0);
    caption->SetLayerColor(CaptionOutline, 1);
    caption->SetText(text);
    return caption;
}

SmartPtr<Sprite> CreateBadge(PointF position, const utf8string& text)
{
    const auto badge = MakeSmart<Sprite>(position.x, position.y);
    badge->SetImageById(BadgeImage);
    badge->SetAnchorType(Anchor::Center);
    badge->SetAlpha(0);
    badge->SetScale(0.0f);
    badge->AddChild(CreateCaption(text).Get());
    return badge;
}

SmartPtr<ParticleEffect> CreateDust(PointF position)
{
    const auto dust = MakeSmart<ParticleEffect>(GetEffectLibrary(), utf8string("fairy_dust"));
    dust->SetLocation(position.x, position.y);
    dust->SetAlpha(0);
    return dust;
}

ModifierPtr AddCelebration(Modifier& chain, const SmartPtr<Sprite>& badge, const SmartPtr<ParticleEffect>& dust)
{
    const ModifierPtr start = chain.Add(ModifierFunction::CreateBound(dust, &ParticleEffect::Start));
    start->Add(ModifierFrame::Create(badge, BadgeFrameMs, EndlessLoops))
        ->Also(ModifierAlpha::CreateTo(badge, 1, BadgeFadeInMs))
        ->Also(ModifierScale::CreateTo(badge, 1, BadgeGrowMs));
    return start->Add(ModifierDelay::Create(BadgeShownMs))
        ->Add(ModifierAlpha::CreateTo(dust, 1, DustFadeInMs))
        ->Add(ModifierScale::CreateTo(badge, 0, BadgeVanishMs))
        ->Also(ModifierAlpha::CreateTo(badge, 0, BadgeVanishMs))
        ->Add(ModifierObsolete::Create(badge))
        ->Add(ModifierAlpha::CreateTo(dust, 0, DustFadeOutMs))
        ->Add(ModifierObsolete::Create(dust))
        ->Add(ModifierDelay::Create(PauseAfterMs));
}

} // namespace

ModifierPtr Level::CreateUnlockAnimation(const ModifierPtr& chain, PointF position, const utf8string& textId,
                                         int amount)
{
    const DataManager* data = GetServices().dataManager;
    if (textId.empty() || !data || !data->HasText(textId) || !roles.gui || !roles.top)
        return chain;

    utf8string text = data->GetText(textId);
    text.Replace("%s", FormatGroupedNumber(amount));
    const SmartPtr<Sprite> badge = CreateBadge(position, text);
    roles.gui->AddChild(badge.Get());

    const SmartPtr<ParticleEffect> dust = CreateDust(position);
    // The chain removes it: dying early would cancel its steps and cut the celebration short.
    dust->SetRemoveWhenFinished(false);
    roles.top->AddChild(dust.Get());

    return AddCelebration(chain ? *chain : *animationRoot, badge, dust);
}
