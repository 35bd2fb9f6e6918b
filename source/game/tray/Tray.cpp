#include "source/game/tray/Tray.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/text/Format.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/TrayQueue.h"

#include <algorithm>

namespace
{
constexpr QV::PointF FirstSlot{70, 50};
constexpr QV::PointF SlotSpacing{92, 0};
/// In units a millisecond, on each axis.
constexpr float SlideSpeed = 0.7f;

constexpr float PlaceholderMinAlpha = 0.3f;
constexpr float PlaceholderMaxAlpha = 0.5f;
constexpr int PlaceholderFadeMs = 800;

constexpr QV::Color WarningColor{0.5f, 1, 0.4f, 0.4f};
constexpr int BlinkFadeMs = 100;
constexpr int BlinkCount = 3;

constexpr int DeleteFrameMs = 60;
constexpr float DeletedIconScale = 1.3f;

bool IsUnderPointer(const QV::GameNode& node)
{
    const QV::iGameWindow* window = QV::GetServices().window;
    if (!window)
        return false;

    const QV::PointF pointer = window->GetMousePosition();
    return node.IsInside(pointer.x, pointer.y);
}

float MoveTowards(float value, float target, float step)
{
    return std::clamp(target, value - step, value + step);
}

QV::Sprite& AddCenteredSprite(QV::GameNode& parent, const QV::PointF& at = {})
{
    const auto sprite = QV::MakeSmart<QV::Sprite>(at.x, at.y);
    sprite->SetAnchorType(QV::Anchor::Center);
    QV::GameNode::AppendChild(&parent, sprite.Get());
    return *sprite;
}

Object& AddIcon(QV::Sprite& product)
{
    const auto icon = QV::MakeSmart<Object>();
    icon->SetName("icon");
    icon->SetAnchorType(QV::Anchor::Center);
    if (const MorLevel* level = GetCurrentMorLevel())
        icon->SetImage(level->GetProductIconImage(product.GetName()));
    icon->SetClickable(true);
    QV::GameNode::AppendChild(&product, icon.Get());
    return *icon;
}

void PlayDeleteAnimation(QV::Sprite& product)
{
    const QV::SmartPtr<QV::Sprite> icon = Tray::GetIcon(product);
    if (auto* object = dynamic_cast<Object*>(icon.Get()))
        object->SetClickable(false);

    product.SetTag(ProductTag::Leaving);
    QV::Sprite& puff = AddCenteredSprite(product);
    puff.SetImageById("delete");

    const int duration = puff.GetFrameCount() * DeleteFrameMs;
    GetLevelAnimationRoot()
        ->Add(QV::ModifierAlpha::CreateTo(icon, 0, duration))
        ->Also(QV::ModifierScale::CreateTo(icon, DeletedIconScale, duration))
        ->Also(QV::ModifierFrame::Create(puff, DeleteFrameMs, 1))
        ->Add(QV::ModifierObsolete::Create(product));
    PlaySample("remove_item_from_tray:sound");
}
} // namespace

Tray::Tray()
    : holder(QV::MakeSmart<QV::Sprite>()),
      placeholderBlink(QV::ModifierBlink::Create(nullptr, PlaceholderMinAlpha, PlaceholderMaxAlpha, PlaceholderFadeMs,
                                                 PlaceholderFadeMs))
{
    SetLuaClass("Tray");
    UpdateTrayImage();
    SetClickable(true);
    cursorRequest.SetKind(QV::CursorKind::Arrow);
}

Tray::~Tray()
{
    // It never ends by itself, and would otherwise outlive the level.
    placeholderBlink->SetCancelled(true);
}

void Tray::Setup(const QV::LuaVar& description)
{
    Object::Setup(description);
    AppendChild(this, holder.Get());
    GetLevelAnimationRoot()->Add(placeholderBlink);
}

void Tray::Tick(int ms)
{
    const QV::SmartPtr<Tray> self(this);

    // The holder of a tray that a script has added is in no tree, so the frame's purge does not reach it.
    if (!holder->GetParent())
        holder->RemoveObsoleteNodes();

    if (shown)
        SlideProducts(ms);
    TickQueues(ms);
}

bool Tray::OnClick()
{
    const auto clicked = std::ranges::find_if(products, [](const Product& product) {
        const QV::Sprite* icon = GetIcon(*product);
        return product->GetTag() == ProductTag::Removable && icon && IsUnderPointer(*icon);
    });
    if (shown && clicked != products.end())
        RemoveProduct(*clicked);
    return true;
}

void Tray::SetMaxSize(int size)
{
    maxSize = size;
    UpdateTrayImage();
}

void Tray::SetShown(bool value)
{
    shown = value;
    UpdateTrayImage();
}

void Tray::UpdateTrayImage()
{
    if (shown)
        SetImageById("tray" + QV::IntToString(maxSize) + ":widebar");
    else
        SetImage(nullptr);
}

void Tray::ResetLayout()
{
    UpdateTrayImage();
    if (!shown)
        return;

    QV::PointF slot = FirstSlot;
    for (QV::GameNode* node : GetSlotNodes())
    {
        node->SetLocation(slot.x, slot.y);
        slot += SlotSpacing;
    }
}

QV::PointF Tray::GetSlotPosition(int slot)
{
    return FirstSlot + SlotSpacing * static_cast<float>(slot);
}

QV::PointF Tray::GetSlotSpacing()
{
    return SlotSpacing;
}

QV::PointF Tray::GetNextSlotPosition() const
{
    const std::vector<QV::GameNode*> nodes = GetSlotNodes();
    if (!shown || nodes.empty())
        return FirstSlot;
    return {nodes.back()->GetX() + SlotSpacing.x, FirstSlot.y};
}

std::vector<QV::GameNode*> Tray::GetSlotNodes() const
{
    std::vector<QV::GameNode*> nodes;
    for (QV::GameNode* node = holder->GetFirstChild(); node; node = node->GetSibling())
    {
        if (node->GetTag() != ProductTag::Placeholder && !node->IsObsolete())
            nodes.push_back(node);
    }
    return nodes;
}

void Tray::SlideProducts(int ms)
{
    const float step = static_cast<float>(std::max(ms, 0)) * SlideSpeed;
    QV::PointF target = FirstSlot;
    for (QV::GameNode* node : GetSlotNodes())
    {
        node->SetLocation(MoveTowards(node->GetX(), target.x, step), MoveTowards(node->GetY(), target.y, step));
        target = node->GetLocation() + SlotSpacing;

        if (auto* icon = dynamic_cast<Object*>(node->GetFirstChild()))
            icon->SetHighlightState(IsUnderPointer(*icon) ? HighlightState::Highlighted : HighlightState::None);
    }
}

void Tray::ShowLockedSlots(const std::vector<bool>& locked)
{
    for (int slot = 0; slot < std::ssize(locked); ++slot)
    {
        if (locked[slot])
            AddCenteredSprite(*this, GetSlotPosition(slot)).SetImageById("locked_slot");
    }
}

void Tray::DoBlink(bool warning)
{
    if (!shown)
        return;

    const auto glow = QV::MakeSmart<QV::Sprite>(0.f, 0.f, GetImage());
    AppendChild(this, glow.Get());
    glow->SetAlpha(0);
    glow->SetBlendMode(QV::BlendMode::Additive);

    const QV::ModifierPtr root = GetLevelAnimationRoot();
    if (warning)
    {
        glow->SetColor(WarningColor);
        root->Add(QV::CreateModifierSound("tray_is_full:sound"));
    }
    root->Add(QV::ModifierBlink::Create(glow, 0, 1, BlinkFadeMs, BlinkFadeMs, 0, 0, BlinkCount))
        ->Add(QV::ModifierObsolete::Create(glow));
}

Tray::Product Tray::MakeProduct(const QV::utf8string& productName, const QV::LuaVar& source)
{
    if (IsFull())
        return nullptr;

    const QV::SmartPtr<Tray> self(this);
    if (MorLevel* level = GetCurrentMorLevel())
    {
        level->customerChainCount = 0;
        level->floaterSoundCounter = 1;
        level->OnSuccessfulSequence("make " + productName);
    }

    const auto product = QV::MakeSmart<QV::Sprite>();
    product->SetTag(ProductTag::Removable);
    product->SetName(productName);
    product->GetLuaField("source") = source;
    AddProduct(product);

    Object& icon = AddIcon(*product);
    if (GetProductSetting(productName, "canBeRemovedFromTray").Equals(false))
    {
        // The challenge may have blocked it meanwhile, and a blocked product stays so.
        if (product->GetTag() == ProductTag::Removable)
            product->SetTag(ProductTag::Fixed);
        icon.SetClickable(false);
        icon.doHighlight = false;
    }
    return product;
}

void Tray::AddProduct(Product product)
{
    const QV::SmartPtr<Tray> self(this);
    products.push_back(product);

    const std::vector<QV::GameNode*> nodes = GetSlotNodes();
    if (nodes.empty())
    {
        product->SetLocation(FirstSlot.x, FirstSlot.y);
        AppendChild(holder.Get(), product.Get());
    }
    else
    {
        product->SetLocation(nodes.back()->GetX() + SlotSpacing.x, FirstSlot.y);
        MoveInFrontOf(nodes.back(), product.Get());
    }

    ReportChange(GetProductCount() - 1, false);
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnProductAddedToTray(product.Get());
}

void Tray::RemoveProduct(Product product)
{
    const QV::SmartPtr<Tray> self(this);
    const int previousCount = GetProductCount();
    TakeOff(product, false);
    ReportChange(previousCount, false);

    const QV::SmartPtr<Level> level = GetCurrentLevel();
    if (level && level->CallHook("onRemoveProductFromTray", this, product).ToBool())
        return;

    // Profiles have saved the id in this spelling.
    if (level)
        level->OnSuccessfulSequence("remove product form tray");
    PlayDeleteAnimation(*product);
}

void Tray::TakeOff(const Product& product, bool delivered)
{
    // This is also what calls off its melting.
    product->RemoveAllModifiers();
    std::erase(products, product.Get());

    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnProductRemovedFromTray(product.Get(), delivered);
}

void Tray::ReportChange(int previousCount, bool delivered) const
{
    if (Challenge* challenge = GetCurrentChallenge())
        challenge->OnTrayChanged(previousCount, GetProductCount(), maxSize, delivered);
}

QV::Sprite* Tray::GetIcon(const QV::Sprite& product)
{
    return dynamic_cast<QV::Sprite*>(product.GetFirstChild());
}

QV::LuaVar Tray::GetProductSetting(const QV::utf8string& productName, QV::LuaText key)
{
    const Level* level = GetCurrentLevel();
    return level ? level->GetLuaTable().GetField("productSettings").GetField(productName).GetField(key) : QV::LuaVar();
}

TrayQueue& Tray::GetTrayQueue(Object* character)
{
    if (TrayQueue* queue = FindTrayQueue(character))
        return *queue;
    return *queues.emplace_back(std::make_unique<TrayQueue>(*this, character));
}

TrayQueue* Tray::FindTrayQueue(const Object* character) const
{
    const auto found = std::ranges::find_if(queues, [=](const auto& queue) { return queue->BelongsTo(character); });
    return found == queues.end() ? nullptr : found->get();
}

bool Tray::HasIngredientFrom(const Object* source) const
{
    return std::ranges::any_of(queues, [=](const auto& queue) { return queue->HasIngredientFrom(source); });
}

QV::SmartPtr<QV::Sprite> Tray::CreatePlaceholderIcon()
{
    const auto placeholder = QV::MakeSmart<QV::Sprite>();
    placeholder->SetTag(ProductTag::Placeholder);
    AddCenteredSprite(*placeholder);
    AppendChild(holder.Get(), placeholder.Get());
    placeholderBlink->AddTarget(placeholder);
    return placeholder;
}

void Tray::TickQueues(int ms)
{
    QV::PointF nextSlot = GetNextSlotPosition();
    TrayQueue::PrepareSourcesForIcons();

    // By index, because the scripts that a queue calls may add another.
    for (std::size_t i = 0; i < queues.size(); ++i)
        queues[i]->Tick(ms, nextSlot);
}
