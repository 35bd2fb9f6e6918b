#include "source/scenes/decoration/ChoiceStatus.h"

#include "source/cm/progress/Player.h"

using namespace QV;

namespace
{

constexpr const char* ChoicePrefix = "DIAMOND_";
constexpr const char* SeenPrefix = "SEEN_";

int ReadStatus(const utf8string& key)
{
    Player* player = GetCurrentPlayer();
    return player ? player->GetUpgradeStatus(key) : 0;
}

void WriteStatus(const utf8string& key, int status)
{
    if (Player* player = GetCurrentPlayer())
        player->SetUpgradeStatus(key, status);
}

} // namespace

ChoiceStatus GetChoiceStatus(const utf8string& id)
{
    return static_cast<ChoiceStatus>(ReadStatus(ChoicePrefix + id));
}

void SetChoiceStatus(const utf8string& id, ChoiceStatus status)
{
    WriteStatus(ChoicePrefix + id, static_cast<int>(status));
}

bool IsChoiceBought(const utf8string& id)
{
    return GetChoiceStatus(id) >= ChoiceStatus::Bought;
}

bool IsChoiceInUse(const utf8string& id)
{
    return GetChoiceStatus(id) >= ChoiceStatus::InUse;
}

bool IsDecorationSeen(const utf8string& objectName)
{
    return ReadStatus(SeenPrefix + objectName) > 0;
}

void MarkDecorationSeen(const utf8string& objectName)
{
    WriteStatus(SeenPrefix + objectName, 1);
}
