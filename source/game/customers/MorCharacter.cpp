#include "source/game/customers/MorCharacter.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Log.h"
#include "engine/core/text/Format.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/SoundNode.h"
#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/progress/Player.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/furniture/Chair.h"
#include "source/game/furniture/QueueFront.h"
#include "source/game/furniture/Table.h"

#include <algorithm>

namespace
{

constexpr float FloaterOffsetY = -130;
constexpr int GenderWorth = SpriteExt::MandatoryWorth | 0x800;
/// The top part hangs a little low, so that no seam shows between the two halves.
constexpr float TopPartOverlap = 1;
constexpr const char* MoodsWithIdleAnimation[] = {"angry", "annoyed", "happy", "ecstatic"};

void ReadPair(const QV::LuaVar& pair, QV::PointF& point)
{
    pair.ReadAt(1, point.x);
    pair.ReadAt(2, point.y);
}

/// The offsets are one pair, or a table with a "default" pair. True for the latter, which may hold more exact ones.
bool ReadCommonOffset(const QV::LuaVar& offsets, QV::PointF& offset)
{
    const bool isPair = offsets.GetAt(1).IsNumber();
    ReadPair(isPair ? offsets : offsets.GetField("default"), offset);
    return !isPair;
}

/// A type's "sitOffset" may differ by episode ("room3"), and within one by a part of the chair's name.
QV::PointF ReadSitOffset(const QV::LuaVar& offsets, const QV::utf8string& chairName)
{
    QV::PointF offset;
    const Player* player = GetCurrentPlayer();
    if (!ReadCommonOffset(offsets, offset) || !player)
        return offset;

    const QV::LuaVar roomOffsets = offsets.GetField(QV::Format("room%d", player->GetEpisode()));
    if (!ReadCommonOffset(roomOffsets, offset))
        return offset;

    for (const auto& [namePart, pair] : roomOffsets)
    {
        if (chairName.Contains(namePart.ToString()))
            ReadPair(pair, offset);
    }
    return offset;
}

} // namespace

MorCharacter::MorCharacter()
{
    SetLuaClass("MorCharacter");
    SetFloaterPositionY(FloaterOffsetY);
    SetAppearance("gender", "", GenderWorth);
}

MorCharacter::MorCharacter(const MorCharacter& other) : Character(other), chair(other.chair)
{
    SetLuaClass("MorCharacter");
    SetFloaterPositionY(FloaterOffsetY);
}

MorCharacter::~MorCharacter()
{
    DropTopPart();
}

void MorCharacter::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<MorCharacter, Character>(state, "MorCharacter")
        .Property("gender", &MorCharacter::GetGender, &MorCharacter::SetGender)
        .Getter("chair", &MorCharacter::GetChair)
        .Setter("recalcLocalFloor", &MorCharacter::recalcLocalFloor)
        .Method("sitAtChair", [](MorCharacter& character, Chair* seat) { character.SitAtChair(seat, false); })
        .Method("playDefaultAnimationWithMood", &MorCharacter::PlayDefaultAnimationWithMood);
}

QV::SmartPtr<MorCharacter> MorCharacter::Clone() const
{
    return QV::MakeSmart<MorCharacter>(*this);
}

void MorCharacter::Tick(int ms)
{
    const QV::SmartPtr<MorCharacter> self(this);
    Character::Tick(ms);
    ApplyWalkSoundVolume();
}

void MorCharacter::ApplyWalkSoundVolume()
{
    const Level* level = GetCurrentLevel();
    if (walkSound && walkSound->GetVolume() != walkSoundVolume && (!level || level->IsNotPaused()))
        walkSound->SetVolume(walkSoundVolume);
}

void MorCharacter::SetObsolete(bool value)
{
    Character::SetObsolete(value);
    if (!value)
        return;

    DropTopPart();
    // Its chair would keep it alive, and those behind it in a queue would wait for ever.
    const auto self = QV::KeepAlive(this);
    if (Chair* seat = GetChair())
        seat->RemoveOccupant(this);
    LeaveQueue(*this);
}

void MorCharacter::SitAtChair(Chair* newChair, bool playSound)
{
    if (!newChair)
        return;

    const QV::SmartPtr<MorCharacter> self(this);
    const QV::SmartPtr<Chair> seat(newChair);
    DropTopPart();
    SetDirection(seat->GetDirection());
    PlayAnimationDesc(seat->sitAnimation, 0);

    // The seat's position is given in the game layer, which a character that is already seated has left.
    if (Level* level = GetCurrentLevel(); level && GetChair())
        level->AddObject(self);
    const QV::PointF place = seat->characterPos + FindSitOffset(*seat);
    SetLocation(place.x, place.y);
    ReparentKeepingLocation(seat.Get(), this);

    if (Table* table = seat->GetTable())
        table->EnsurePlatesNode();
    if (seat->SplitsTopPart())
        SplitAtTable(*seat);
    PlayCurrentAnimation();

    if (playSound)
        PlaySampleAtNode(this, "customer_sits_at_table");
    chair = seat;
}

QV::PointF MorCharacter::FindSitOffset(const Chair& seat) const
{
    QV::utf8string traits;
    if (!GetLuaTable().Read("traits", traits))
        return {};

    const QV::LuaVar type = GetLuaTable().GetGlobals().GetField("characterTypes").GetField(traits);
    const QV::PointF offset = ReadSitOffset(type.GetField("sitOffset"), seat.GetName());
    return {seat.GetDirection() == Left ? -offset.x : offset.x, offset.y};
}

void MorCharacter::SplitAtTable(Chair& seat)
{
    topPart = Clone();
    // The character has its shadow already, and a second one would darken it.
    topPart->SetShadowVisible(false);
    topPart->SetLocation(0, TopPartOverlap);
    topPart->SetName(GetName() + "TopPart");
    AddChildShared(topPart);

    if (Table* table = seat.GetTable())
    {
        ReparentKeepingLocation(table, topPart.Get());
        table->AdoptSeatedTopParts();
    }
    topPart->SetAnchor(GetAnchor());
}

void MorCharacter::DropTopPart()
{
    if (topPart)
        std::exchange(topPart, nullptr)->SetObsolete(true);
}

void MorCharacter::LeaveChair()
{
    const QV::SmartPtr<MorCharacter> self(this);
    RemoveAppearance("sitting");
    if (Level* level = GetCurrentLevel())
        level->AddObject(self);
    DropTopPart();
    RemoveClipShape();
    PlayDefaultAnimationWithMood();
    chair.Reset();
}

void MorCharacter::OnWalkStart()
{
    if (auto* seat = dynamic_cast<Chair*>(GetStation()))
        seat->StandUp();
}

float MorCharacter::GetTableClipHeight() const
{
    return CalcValue("tableClipHeight", 0);
}

void MorCharacter::Render(QV::Graphics& graphics)
{
    if (!topPart)
    {
        Character::Render(graphics);
        return;
    }
    if (!GetImage())
    {
        QV_LOG("MorCharacter %s is missing Image", GetName().c_str());
        return;
    }

    const QV::PointF topLeft = GetScaledTopLeft();
    const QV::PointF size = GetScaledSize();
    const float tableEdge = topLeft.y + size.y - GetScaleY() * GetTableClipHeight();
    graphics.PushClipRect({topLeft.x, tableEdge, size.x, size.y});
    Character::Render(graphics);
    graphics.PopClip();
}

void MorCharacter::PlayAnimation(const Animation& clip)
{
    const QV::utf8string name = clip.name;
    Character::PlayAnimation(clip);
    if (!topPart)
        return;

    // It stands still: its frames come from the character's.
    topPart->PlayAnimationDesc(name, 0, Animation::WhenFinished::Stay, 0);
    topPart->SetFrame(GetFrame());
    ClipTopPart();
}

void MorCharacter::ClipTopPart()
{
    const QV::PointF topLeft = topPart->GetTopLeft();
    topPart->SetClipShape({topLeft.x, topLeft.y, topPart->GetWidth(), topPart->GetHeight() - GetTableClipHeight()});
}

void MorCharacter::PlayDefaultAnimationWithMood()
{
    AnimationCandidateList list;
    CollectAnimationResources(defaultAnimation.name, list);
    const auto& words = list.GetCandidates();
    const auto isLastWord = [&words](const char* mood) { return !words.empty() && words.back().name == mood; };

    if (defaultAnimation.name.empty() && std::ranges::any_of(MoodsWithIdleAnimation, isLastWord))
        PlayAnimationDesc("idle_" + words.back().name, 1);
    else
        PlayDefaultAnimation();
}

void MorCharacter::SetFrame(int index)
{
    Character::SetFrame(index);
    if (topPart)
        topPart->SetFrame(index);
}

// Here and in the next two the top part goes first: the character's replay then clips its new image.
bool MorCharacter::SetAppearance(const QV::utf8string& id, const QV::utf8string& value, int worth)
{
    if (topPart)
        topPart->SetAppearance(id, value, worth);
    return Character::SetAppearance(id, value, worth);
}

void MorCharacter::RemoveAppearance(const QV::utf8string& id)
{
    if (topPart)
        topPart->RemoveAppearance(id);
    Character::RemoveAppearance(id);
}

void MorCharacter::SetDirection(int newDirection)
{
    if (topPart)
        topPart->SetDirection(newDirection);
    Character::SetDirection(newDirection);
}

void MorCharacter::SetFloor(float value)
{
    if (recalcLocalFloor)
        Character::SetFloor(value);
    if (topPart)
        topPart->SetFloor(value);
}

void MorCharacter::SetWorldFloor(float value)
{
    Character::SetWorldFloor(value);
    if (topPart)
        topPart->SetWorldFloor(value);
}

bool MorCharacter::IsShadowShown() const
{
    if (!Character::IsShadowShown())
        return false;

    const Level* level = GetCurrentLevel();
    const QV::LuaVar descriptions = level ? level->GetLuaTable().GetField("animationDescs") : QV::LuaVar();
    if (!descriptions.IsTable())
        return true;

    const auto hidesShadow = [&descriptions](const QV::utf8string& word) {
        return descriptions.GetField(word).Get("noShadow", false);
    };
    AnimationCandidateList list;
    CollectAnimationResources(currentAnimation.name, list);
    return !hidesShadow(currentAnimation.name) &&
           std::ranges::none_of(list.GetCandidates(), hidesShadow, &AnimationCandidate::name);
}

void MorCharacter::CalcSpriteShadow()
{
    Character::CalcSpriteShadow();
    if (SpriteExt* ownShadow = GetShadow())
    {
        ownShadow->SetAnchorType(QV::Anchor::Center);
        ownShadow->SetPivotType(QV::Anchor::Center);
    }
    UpdateShadowVisibility();
}

void MorCharacter::UpdateShadowPosition()
{
    Character::UpdateShadowPosition();
    UpdateShadowVisibility();
}

void MorCharacter::UpdateShadowVisibility()
{
    if (SpriteExt* ownShadow = GetShadow())
        ownShadow->SetVisible(IsShadowShown());
}
