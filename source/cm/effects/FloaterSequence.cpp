#include "source/cm/effects/FloaterSequence.h"

#include "engine/scene/Modifiers.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/RemovalMarker.h"
#include "source/cm/level/CurrentLevel.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr int MaxLifeMs = 20000;

} // namespace

void FloaterSequence::AddFloater(BonusFloater* floater, int tag)
{
    if (!floater)
        return;

    floaters.emplace_back(floater);
    floater->SetTag(tag);
    AddChild(floater);
}

void FloaterSequence::Start(const ModifierPtr& startStep)
{
    if (startStep)
        startStep->Add(ModifierFunction::CreateBound(this, &FloaterSequence::MarkRunning));

    // As its client the sequence takes the delay with it when it goes earlier.
    const ModifierPtr life = GetLevelAnimationRoot()->Add(ModifierDelay::Create(MaxLifeMs));
    life->SetClient(this);
    life->Add(ModifierObsolete::Create(this));
}

bool FloaterSequence::IsRunning() const
{
    return running && !IsNodeOnItsWayOut(*this);
}

bool FloaterSequence::AreAllFloatersDone() const
{
    return std::ranges::all_of(floaters, [](const WeakPtr<BonusFloater>& floater) {
        return floater.IsExpired() || IsNodeOnItsWayOut(*floater.Get());
    });
}
