#pragma once

#include "source/game/dialogs/MorDialog.h"

/// Recommends another game. Its button "visit" opens the page of the description's "gameId", and pays the description's
/// "rewardCoins" the first time. The profile keeps the answer as its cross-promotion value.
class CrossPromotionDialog : public MorDialog
{
public:
    static constexpr const char* Name = "crossPromotion";
    static constexpr int Declined = 0;
    static constexpr int Visited = 1;

    /// As EpisodesConfig::GetCrossPromotionOrdinal gives it. Set it before the dialog is shown.
    void SetPromotedGameIndex(int index) { promotedGameIndex = index; }
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnClosed() override;

private:
    void Visit();

    int promotedGameIndex = 0;
};
