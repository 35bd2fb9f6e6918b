#include "engine/scene/Modifiers.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/game/tray/IngredientButton.h"
#include "source/game/tray/Tray.h"

namespace
{
constexpr QV::PointF Arc{0, -220};

/// Returns the step that removes the copy.
QV::ModifierPtr AddFlight(QV::Modifier& start, SpriteExt& copy, const QV::PointF& end, int durationMs)
{
    return start.AddChained(QV::CreateModifierSound("food_to_tray:sound"))
        ->Add(QV::ModifierFollow::Create(copy, nullptr, copy.GetLocation(), Arc, end, Arc, durationMs))
        ->Also(QV::MakeModifier<QV::ModifierRotation>(copy, 0.f, 0.f, durationMs, QV::Easing()))
        ->Also(QV::ModifierScale::CreateUniform(copy, 1, 1, durationMs))
        ->Add(QV::ModifierObsolete::Create(copy));
}
} // namespace

QV::SmartPtr<SpriteExt> IngredientButton::CreateThrownCopy(bool keepFlips) const
{
    const auto copy = QV::MakeSmart<SpriteExt>(static_cast<const SpriteExt&>(*this));
    copy->SetAlpha(1);
    copy->SetVisible(true);
    copy->SetRoundPos(false);
    copy->SetFrame(0);
    copy->RemoveClipShape();
    copy->RelocateAnchor(QV::Anchor::Center);
    if (!keepFlips)
    {
        copy->SetFlipHorizontal(false);
        copy->SetFlipVertical(false);
    }

    if (const QV::utf8string base = GetLuaTable().Get("throwBaseAnimation", ""); !base.empty())
        copy->SetBaseAnimation(base);
    GetLuaTable().Apply("throwFrame", copy.Get(), &SpriteExt::SetFrame);
    return copy;
}

QV::LuaVar IngredientButton::ThrowCopy(const Throw& flight)
{
    const QV::SmartPtr<IngredientButton> self(this);
    const QV::SmartPtr<QV::GameNode> home = GetParent();
    if (!home)
        return {};
    const QV::SmartPtr<QV::GameNode> target = flight.target ? flight.target : home.Get();

    // Beside the button first, to find out where that is on the screen.
    const QV::SmartPtr<SpriteExt> copy = CreateThrownCopy(flight.reverse);
    AppendChild(home.Get(), copy.Get());
    const QV::LuaVar throwPos = GetLuaTable().GetField("throwPos");
    const QV::PointF onScreen = throwPos ? copy->GetScreenTopLeft() + QV::ToPoint(throwPos) : copy->GetScreenLocation();
    const QV::PointF atButton = target->ToNodeLocal(onScreen.x, onScreen.y);

    const QV::PointF start = flight.reverse ? flight.point : atButton;
    copy->SetLocation(start.x, start.y);
    AppendChild(target.Get(), copy.Get());

    const QV::ModifierPtr landing =
        AddFlight(*(flight.after ? flight.after : GetLevelAnimationRoot()), *copy,
                  flight.reverse ? atButton : flight.point, CalcValueI("throwDuration", Tray::GetThrowDuration()));
    if (!flight.landingSound.empty())
        landing->Also(QV::CreateModifierSound(flight.landingSound));

    const QV::LuaVar result = GetLuaTable().NewTable();
    result.SetField("mod", landing);
    result.SetField("ing", copy);
    return result;
}

QV::ModifierPtr IngredientButton::AnimateIncDisplayStock(int count, const QV::ModifierPtr& after)
{
    return (after ? after : GetLevelAnimationRoot())
        ->Add(QV::ModifierFunction::CreateBound(this, &Object::IncDisplayStock, count));
}
