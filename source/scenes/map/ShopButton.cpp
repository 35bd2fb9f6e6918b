#include "source/scenes/map/ShopButton.h"

using namespace QV;

namespace
{

constexpr PointF CoinPosition{-48, -159.5f};
constexpr int FirstCoinFrame = 4;
constexpr int CoinFrameMs = 100;
constexpr int HoverSpeed = 2;
constexpr float HoverAlpha = 0.5f;

} // namespace

ShopButton::ShopButton()
{
    SetAnchorType(Anchor::Center);
}

void ShopButton::AddCoin()
{
    coin = MakeSmart<Sprite>(CoinPosition.x, CoinPosition.y);
    coin->SetImageById("rotating_coin:ui");
    coin->SetFrame(FirstCoinFrame);
    AddChildShared(coin);
    SetHighlightAlpha(HoverAlpha);
}

void ShopButton::ShowUnavailable()
{
    SetEnabled(false);
    SetImageById("button_shop_unavailable:map_scene");
    if (coin)
        coin->SetAlpha(0);
}

void ShopButton::Tick(int ms)
{
    if (IsEnabled())
        TurnCoin(HasState(Over) ? ms * HoverSpeed : ms);
    Button::Tick(ms);
}

void ShopButton::TurnCoin(int ms)
{
    frameTimer -= ms;
    if (frameTimer >= 0)
        return;

    frameTimer += CoinFrameMs;
    if (coin && coin->GetImage() && coin->GetFrameCount() > 0)
        coin->SetFrame((coin->GetFrame() + 1) % coin->GetFrameCount());
}
