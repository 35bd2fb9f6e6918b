#include "source/game/profile/TrophyPopups.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/BorderSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/game/profile/TrophyTexts.h"

using namespace QV;

namespace
{

constexpr Color TitleColor(0xFFFFE34Cu);
constexpr Color TitleOutlineColor(0xFF7A1616u);
constexpr Color DescriptionColor(0xFF2D9CE1u);

constexpr float StarsScale = 2;

/// Where a kind of banner hangs, and how it is laid out. The icon's and the texts' y count from the panel's middle.
struct BannerLayout
{
    float y;
    float iconScale;
    float iconY;
    float titleY;
    float descriptionY;
    /// The width that it has beyond that of the icon and the texts.
    float gap;
};

constexpr BannerLayout TrophyLayout{
    .y = 135, .iconScale = 0.4f, .iconY = 0, .titleY = -42, .descriptionY = 20, .gap = 80};
constexpr BannerLayout ProductLayout{
    .y = 160, .iconScale = 0.9f, .iconY = -3.4f, .titleY = -44, .descriptionY = 26, .gap = 20};

/// The trophy's banner opens from a badge that holds only the icon.
constexpr PointF BadgeSize{246, 235};
/// The icon makes half a turn while the banner opens: in degrees, as it fades in and on the closed badge.
constexpr float HiddenIconAngle = -180;
constexpr float BadgeIconAngle = -90;
constexpr int MoveMs = 300;
constexpr int TextFadeMs = 200;
constexpr int TrophyHoldMs = 2500;

constexpr float ProductTextWidth = 800;
constexpr float ProductSideMargin = 50;
constexpr int ProductSlideMs = 2000;
constexpr int ProductHoldMs = 2000;
constexpr int ProductGapMs = 250;

struct Banner
{
    Banner(GameNode& parent, const BannerLayout& layout, const utf8string& iconId);

    float GetTextWidth() const { return std::max(title->GetWidth(), description->GetWidth()); }

    SmartPtr<BorderSprite> panel = MakeSmart<BorderSprite>();
    SmartPtr<Sprite> icon = MakeSmart<Sprite>();
    SmartPtr<Label> title = MakeSmart<Label>("main_stroke_font:fonts@60");
    SmartPtr<Label> description = MakeSmart<Label>("main_stroke_font:fonts@40");
};

Banner::Banner(GameNode& parent, const BannerLayout& layout, const utf8string& iconId)
{
    const iGameWindow* window = GetServices().window;
    panel->SetLocation(window ? window->GetUnitWidth() / 2 : 0, layout.y);
    panel->SetImageById("hint_trophy_popup:ui");
    panel->SetBorders(112, 96, 108, 128);
    panel->SetAnchorType(Anchor::Center);
    parent.AddChild(panel.Get());

    icon->SetImageById(iconId);
    icon->SetScale(layout.iconScale);
    icon->SetY(layout.iconY);
    title->SetY(layout.titleY);
    description->SetY(layout.descriptionY);
    title->SetLayerColor(TitleColor, 0);
    title->SetLayerColor(TitleOutlineColor, 1);
    description->SetLayerColor(DescriptionColor, 0);
    for (Sprite* part : std::initializer_list<Sprite*>{icon.Get(), title.Get(), description.Get()})
    {
        part->SetAnchorType(Anchor::Center);
        panel->AddChild(part);
    }
}

utf8string GetTrophyText(int index, const char* kind, int goal, int progress)
{
    return FormatTrophyText(PreferAchievedText(GetTrophyTextId(index, kind)), {goal, progress});
}

/// The sound and the stars, after `previous`.
ModifierPtr AddFanfare(const ModifierPtr& previous, NodeArg starsParent)
{
    const auto library = GetEffectLibrary();
    return previous->Add(CreateModifierSound("trophy_unlocked:sound"))
        ->Also(CreateModifierParticlesAtOrigin(starsParent, library, "map_star_unlock", StarsScale));
}

ModifierPtr Turn(NodeArg node, float fromDegrees, float toDegrees, Easing easing)
{
    return MakeModifier<ModifierRotation>(node, DegreesToRadians(fromDegrees), DegreesToRadians(toDegrees), MoveMs,
                                          easing);
}

ModifierPtr Widen(NodeArg node, float fromWidth, float toWidth, Easing easing)
{
    const auto step = ModifierLocationLine::CreateHorizontal(node, fromWidth, toWidth, MoveMs, easing);
    step->AnimateSize();
    return step;
}

ModifierPtr FadeTexts(const ModifierPtr& previous, const Banner& banner, float from, float to)
{
    return previous->Add(ModifierAlpha::CreateFromTo(banner.description, from, to, TextFadeMs))
        ->Also(ModifierAlpha::CreateFromTo(banner.title, from, to, TextFadeMs));
}

ModifierPtr OpenTrophyBanner(const ModifierPtr& group, const Banner& banner, float width, float iconX)
{
    const ModifierPtr appeared = group->Add(ModifierAlpha::CreateFromTo(banner.panel, 0, 1, MoveMs))
                                     ->Also(Turn(banner.icon, HiddenIconAngle, BadgeIconAngle, Easing::EaseOut));
    const ModifierPtr opened = AddFanfare(appeared, banner.panel)
                                   ->Add(Widen(banner.panel, BadgeSize.x, width, Easing::EaseOut))
                                   ->Also(Turn(banner.icon, BadgeIconAngle, 0, Easing::EaseIn))
                                   ->Also(CreateModifierMoveToX(banner.icon, iconX, MoveMs, false, Easing::EaseOut));
    const ModifierPtr shown = FadeTexts(opened, banner, 0, 1)->AlsoGroup();
    PopAnimation(banner.panel, shown, 0, 0, false, false);
    return shown->Add(ModifierDelay::Create(TrophyHoldMs));
}

void CloseTrophyBanner(const ModifierPtr& previous, const Banner& banner, float width)
{
    FadeTexts(previous, banner, 1, 0)
        ->Add(Widen(banner.panel, width, BadgeSize.x, Easing::EaseIn))
        ->Also(Turn(banner.icon, 0, BadgeIconAngle, Easing::EaseOut))
        ->Also(CreateModifierMoveToX(banner.icon, 0, MoveMs, false, Easing::EaseIn))
        ->Add(ModifierAlpha::CreateFromTo(banner.panel, 1, 0, MoveMs))
        ->Also(Turn(banner.icon, BadgeIconAngle, HiddenIconAngle, Easing::EaseIn))
        ->Add(ModifierObsolete::Create(banner.panel));
}

/// Texts are sharp on whole pixels, but would jitter there while they move.
ModifierPtr SnapTexts(const ModifierPtr& previous, const Banner& banner, bool snap)
{
    const auto setRoundPos = [snap](Label* label) { label->SetRoundPos(snap); };
    return previous->Add(ModifierFunction::CreateBound(banner.title, setRoundPos))
        ->Also(ModifierFunction::CreateBound(banner.description, setRoundPos));
}

void SlideProductBanner(const ModifierPtr& group, const Banner& banner)
{
    const float shownY = banner.panel->GetY();
    const float hiddenY = -banner.panel->GetHeight();
    banner.panel->SetY(hiddenY);

    const ModifierPtr arrived = group->Add(
        ModifierLocationLine::CreateVertical(banner.panel, hiddenY, shownY, ProductSlideMs, Easing::EaseOut));
    AddFanfare(arrived, banner.icon);
    const ModifierPtr held = SnapTexts(arrived, banner, true)->Also(ModifierDelay::Create(ProductHoldMs));
    SnapTexts(held, banner, false)
        ->Also(ModifierLocationLine::CreateVertical(banner.panel, shownY, hiddenY, ProductSlideMs, Easing::EaseIn))
        ->Add(ModifierObsolete::Create(banner.panel))
        ->Add(ModifierDelay::Create(ProductGapMs));
}

} // namespace

void TrophyPopups::ShowTrophy(GameNode& parent, int index, int goal, int progress)
{
    const Banner banner(parent, TrophyLayout, Format("trophy_icon_%d:trophies_ui", index + 1));
    banner.title->SetText(GetTrophyText(index, "TITLE", goal, progress));
    banner.description->SetText(GetTrophyText(index, "DESCRIPTION", goal, progress));

    const float iconWidth = banner.icon->GetWidth();
    const float width = iconWidth + TrophyLayout.gap + banner.GetTextWidth();
    const float iconX = (iconWidth - width) / 2;
    const float textX = iconWidth / 4 + iconX + banner.GetTextWidth() / 2 + TrophyLayout.gap / 2;
    banner.title->SetX(textX);
    banner.description->SetX(textX);
    banner.panel->SetSize(BadgeSize.x, BadgeSize.y);

    banner.panel->SetAlpha(0);
    banner.title->SetAlpha(0);
    banner.description->SetAlpha(0);
    CloseTrophyBanner(OpenTrophyBanner(QueueGroup(), banner, width, iconX), banner, width);
}

void TrophyPopups::ShowProduct(GameNode& parent, const utf8string& room, const utf8string& group, int step)
{
    const utf8string product = group + "-" + utf8string::FromCodePoint(U'a' + step - 1);
    const Banner banner(parent, ProductLayout, product + ":" + room + "_choices");
    banner.panel->SetRoundPos(true);
    banner.icon->SetRoundPos(true);

    utf8string title = LookUpText("PRODUCT_UNLOCKED");
    title.Replace("\n", " ");
    title.Replace("\\n", " ");
    banner.title->SetText(title);
    banner.description->SetWrapStyle(WrapStyle::Word);
    banner.description->SetMaxWidth(ProductTextWidth);
    banner.description->SetText(LookUpText("PRODUCT_" + room + "_" + product));

    const float iconWidth = banner.icon->GetWidth();
    const float width = iconWidth + ProductLayout.gap + banner.GetTextWidth();
    const float iconX = (iconWidth - width) / 2;
    const float textX = iconWidth / 2 + iconX + banner.GetTextWidth() / 2 + ProductLayout.gap / 3;
    banner.panel->SetWidth(width + 2 * ProductSideMargin);
    banner.icon->SetX(iconX);
    banner.title->SetX(textX);
    banner.description->SetX(textX);

    SlideProductBanner(QueueGroup(), banner);
}

ModifierPtr TrophyPopups::QueueGroup()
{
    const ModifierPtr group = ModifierGroup::Create();
    if (const ModifierPtr previous = newestGroup.lock(); previous && previous->HasContents())
        previous->AtEnd(group);
    else if (AnimTree* tree = AnimTree::Get())
        tree->Add(group);
    newestGroup = group;
    return group;
}
