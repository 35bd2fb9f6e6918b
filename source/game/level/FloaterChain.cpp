#include "source/game/level/FloaterChain.h"

#include "engine/script/LuaState.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Station.h"
#include "source/game/customers/Customer.h"
#include "source/game/level/WindowSize.h"

using namespace QV;

LuaVar GetFloaterDescription(LuaText name)
{
    return GetLuaGlobal("floaters")[name];
}

LuaVar WithTextSizeFor(const LuaVar& description, const LuaVar& textSizes, int amount)
{
    const float size = GetLuaGlobal("getInterpolatedEmbedValueByValue")(textSizes, amount).ToFloat();
    if (!(size > 0))
        return description;

    const LuaVar sized = description.Copy(1);
    sized.SetField("textSize", size);
    return sized;
}

FloaterChain::FloaterChain(Level& level, int& soundCounter)
    : tail(level.GetAnimationRoot()), root(tail), layer(level.GetFloaterLayer()), soundCounter(soundCounter)
{
    if (layer)
        sequence = layer->StartSequence();
}

SmartPtr<BonusFloater> FloaterChain::Add(const Floater& floater)
{
    if (!sequence)
        return nullptr;

    const auto node = MakeSmart<BonusFloater>();
    tail = node->Setup(floater.description, root, tail, 0, floater.amounts, &soundCounter, floater.extraLabelValue,
                       floater.tailEffectIndex);
    sequence->AddFloater(node.Get(), floater.stack);
    node->SetLocation(floater.position.x, floater.position.y);
    return node;
}

PointF FloaterChain::GetPositionAt(const SpriteExt& sprite) const
{
    // A seated customer answers with its chair's position, which counts from the chair's parent.
    const auto* customer = dynamic_cast<const Customer*>(&sprite);
    const SpriteExt& placed = customer && customer->GetStation() ? *customer->GetStation() : sprite;
    const PointF position = sprite.GetFloaterPosition();
    const GameNode* parent = placed.GetParent();
    return parent ? FromScreen(parent->ToNodeGlobal(position.x, position.y)) : position;
}

PointF FloaterChain::GetWindowCenter() const
{
    return FromScreen(GetWindowSize() / 2);
}

PointF FloaterChain::FromScreen(const PointF& point) const
{
    return layer ? layer->ToNodeLocal(point.x, point.y) : point;
}
