#pragma once

#include "source/game/dialogs/MorDialog.h"
#include "source/game/dialogs/iProductUnlockedDialog.h"

/// Announces a product that can be chosen from now on; its script reads the fields "group" and "step". The first one
/// of a profile comes with three hints, which point at its nodes "icon", "product_name" and "close".
class ProductUnlockedDialog : public MorDialog, public iProductUnlockedDialog
{
public:
    void SetProduct(const QV::utf8string& group, int step) override;
    void OnShowAnimationFinished() override;

private:
    void ShowNextHint();
};
