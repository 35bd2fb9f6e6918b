#include "source/cm/world/NodeSound.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/GameNode.h"
#include "engine/sound/Sound.h"

#include <algorithm>

using namespace QV;

std::shared_ptr<Sound> FindSound(const utf8string& soundId)
{
    const Services& services = GetServices();
    return services.resourceManager && services.soundManager ? services.resourceManager->GetSound(soundId) : nullptr;
}

float GetPanAtScreenX(float screenX)
{
    constexpr float MaxPan = 0.85f;

    const iGameWindow* window = GetServices().window;
    if (!window || window->GetUnitWidth() <= 0)
        return 0;
    return std::clamp(screenX / window->GetUnitWidth(), 0.0f, 1.0f) * 2 * MaxPan - MaxPan;
}

float GetPanAtNode(const GameNode* node)
{
    return node ? GetPanAtScreenX(node->GetScreenX()) : 0;
}

void PlaySample(const utf8string& soundId, float volume, float pan, float pitch)
{
    if (const std::shared_ptr<Sound> sound = FindSound(soundId))
        sound->PlaySample(volume, pan, pitch);
}

void PlaySampleAtNode(const GameNode* node, const utf8string& soundId, float volume, float pitch)
{
    PlaySample(soundId, volume, GetPanAtNode(node), pitch);
}
