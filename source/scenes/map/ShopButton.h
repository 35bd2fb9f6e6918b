#pragma once

#include "engine/ui/controls/Button.h"

/// Opens an episode's shop from the map. Its coin turns while it is enabled, and faster under the pointer.
class ShopButton : public QV::Button
{
public:
    ShopButton();

    void AddCoin();
    /// For an episode that the player has not reached.
    void ShowUnavailable();

    void Tick(int ms) override;

private:
    void TurnCoin(int ms);

    QV::SmartPtr<QV::Sprite> coin;
    /// In ms, until the coin's next frame.
    int frameTimer = 0;
};
