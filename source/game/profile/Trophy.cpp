#include "source/game/profile/Trophy.h"

#include "engine/core/text/Format.h"
#include "source/cm/progress/Player.h"

QV::utf8string Trophy::IdOf(int index)
{
    return QV::Format("trophy%d", index + 1);
}

void Trophy::SetAwarded(bool awarded)
{
    Player* player = GetCurrentPlayer();
    if (!player)
        return;
    if (awarded)
        player->BuyUpgrade(id);
    else
        player->SetUpgradeStatus(id, 0);
}

bool Trophy::IsEarned() const
{
    return GetStatus() >= Player::UpgradeOwned;
}

bool Trophy::IsMarked() const
{
    return GetStatus() == Player::UpgradeShown;
}

void Trophy::Mark()
{
    if (Player* player = GetCurrentPlayer())
        player->MarkUpgradeShown(id);
}

int Trophy::GetStatus() const
{
    Player* player = GetCurrentPlayer();
    return player ? player->GetUpgradeStatus(id) : 0;
}
