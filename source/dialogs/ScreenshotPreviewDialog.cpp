#include "source/dialogs/ScreenshotPreviewDialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Services.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Renderer.h"
#include "engine/script/Configuration.h"
#include "engine/ui/Label.h"
#include "source/dialogs/SceneCommand.h"
#include "source/dialogs/Sharing.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

/// Among the profile's properties.
constexpr const char* RewardedKey = "shareRewarded";

} // namespace

void ScreenshotPreviewDialog::ShowWithScreenshot(const utf8string& kind, const utf8string& item,
                                                 const utf8string& message, const utf8string& newShareId)
{
    const auto self = KeepAlive(this);
    shareId = newShareId;
    shareValues = {kind, item};
    if (Label* label = FindChild<Label>("message"))
        label->SetText(message);
    if (GameNode* frame = FindChild("share_frame"))
        frame->SetVisible(IsFacebookEnabled());

    CaptureScreen();
    OfferExtraDiamond();
    if (Scene* scene = GetCurrentScene())
        scene->AddDialog(this);
}

void ScreenshotPreviewDialog::CaptureScreen()
{
    Renderer* renderer = GetServices().renderer;
    Sprite* picture = FindChild<Sprite>("screenshot");
    const std::shared_ptr<ImageData> pixels =
        renderer && picture ? renderer->RenderAndCapture(ScreenshotPass) : nullptr;
    if (!pixels)
        return;

    // The description gives the room that the picture may take.
    const PointF room = picture->GetSize();
    picture->SetImage(std::make_shared<Image>(pixels, 1, 1));
    picture->SizeToFrame();
    picture->SetScale(std::min(room.x / picture->GetWidth(), room.y / picture->GetHeight()));
}

void ScreenshotPreviewDialog::OfferExtraDiamond()
{
    GameNode* frame = FindChild("share_frame");
    GameNode* diamond = FindChild("extra_diamond");
    GameNode* button = FindChild("send_share");
    const MorPlayer* player = GetCurrentMorPlayer();
    if (offersDiamond || !frame || !diamond || !button || !player || player->GetProperties().Get(RewardedKey, false))
        return;

    offersDiamond = true;
    plainFrameWidth = frame->GetWidth();
    frame->SetWidth(plainFrameWidth + diamond->GetWidth());
    button->SetX(-diamond->GetWidth() / 2);
    diamond->SetVisible(true);
}

void ScreenshotPreviewDialog::DropExtraDiamondOffer()
{
    if (!std::exchange(offersDiamond, false))
        return;

    if (GameNode* frame = FindChild("share_frame"))
        frame->SetWidth(plainFrameWidth);
    if (GameNode* diamond = FindChild("extra_diamond"))
        diamond->SetVisible(false);
    if (GameNode* button = FindChild("send_share"))
        button->SetX(0);
}

void ScreenshotPreviewDialog::Share()
{
    SharePost(shareId, shareValues);

    MorPlayer* player = GetCurrentMorPlayer();
    if (!offersDiamond || !player)
        return;

    player->AddMoney(MorPlayer::ChallengeTokens, 1);
    player->GetProperties().SetField(RewardedKey, true);
    SavePlayers();
    DropExtraDiamondOffer();
    SendCommandToScene("update_diamonds", *this);
}

bool ScreenshotPreviewDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    if (command != "send_share")
        return MorDialog::HandleCommand(command, sender);

    Share();
    return true;
}

void ScreenshotPreviewDialog::OnClosed()
{
    SendCommandToScene("closeScreenshotPreview", *this);
}
