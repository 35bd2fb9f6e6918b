#include "source/cm/effects/FountainCoin.h"

#include "engine/script/LuaState.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/cm/level/Level.h"

namespace
{
constexpr int StackTag = 0;

QV::LuaVar CopyFloater(const char* id, const QV::PointF& position)
{
    QV::LuaVar description = QV::GetLuaGlobal("floaters").GetField(id).Copy();
    description["x"] = position.x;
    description["y"] = position.y;
    return description;
}
} // namespace

void ThrowFountainCoin(QV::GameNode* target, const QV::LuaVar& options, bool withText)
{
    const Level* level = GetCurrentLevel();
    if (!level || !level->GetFloaterLayer())
        return;

    const auto option = [&options](const char* key) { return options.GetField(key).ToInt(); };
    const QV::PointF origin(static_cast<float>(option("origX")), static_cast<float>(option("origY")));
    const int soundNumber = option("coinSound");
    const QV::LuaVar coin = CopyFloater("wishFountainCoin", origin);
    const QV::ModifierPtr root = level->GetAnimationRoot();
    const QV::SmartPtr<FloaterSequence> sequence = level->GetFloaterLayer()->StartSequence();

    QV::MakeSmart<BonusFloater>()->SetupItemFloater(*sequence, StackTag, coin, root, root, &soundNumber, target,
                                                    option("duration"), option("height"),
                                                    options.GetField("useTail").ToBool());

    if (const QV::LuaVar texts = coin.GetField("texts"); withText && texts)
    {
        const QV::PointF shift(coin.Get("floaterXDisplacement", 0.f), coin.Get("floaterYDisplacement", 0.f));
        const QV::LuaVar text = CopyFloater("generic", origin + shift);
        text.SetField("textId", texts.GetAt(soundNumber));
        QV::MakeSmart<BonusFloater>()->SetupFromDescription(*sequence, StackTag, text, root, root);
    }
}
