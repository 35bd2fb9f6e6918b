#pragma once

#include "source/game/dialogs/MorDialog.h"
#include "source/game/dialogs/iScreenshotDialog.h"

/// Shows a picture of the screen in its sprite "screenshot"; its button "send_share" shares it. Closing it sends
/// "closeScreenshotPreview" to the scene.
///
/// A profile's first share earns a diamond, and sends "update_diamonds" to the scene. Until then the sprite
/// "extra_diamond" stands beside the button, and their "share_frame" is wider by the sprite's width.
class ScreenshotPreviewDialog : public MorDialog, public iScreenshotDialog
{
public:
    static constexpr const char* Name = "screenshot_preview";

    /// Captures the screen now, without the sprites that skip screenshots, and opens the dialog on the current scene.
    /// The message is shown under the picture. The share id names the post, which the kind and the item fill in.
    void ShowWithScreenshot(const QV::utf8string& kind, const QV::utf8string& item, const QV::utf8string& message,
                            const QV::utf8string& newShareId) override;
    /// Does nothing without an offer.
    void DropExtraDiamondOffer();
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnClosed() override;

private:
    void CaptureScreen();
    void OfferExtraDiamond();
    void Share();

    QV::utf8string shareId;
    std::vector<QV::utf8string> shareValues;
    bool offersDiamond = false;
    float plainFrameWidth = 0;
};
