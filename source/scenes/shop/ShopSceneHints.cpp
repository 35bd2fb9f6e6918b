// How the shop explains itself: a welcome, and then a pointer at the first item once it can be paid for.
#include "engine/core/BindWeakly.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/shop/ShopScene.h"

using namespace QV;

namespace
{

using Hint = HintDialogDescription;

constexpr const char* WelcomeHint = "SHOP_INTRODUCTION1";
constexpr const char* FirstItemHint = "SHOP_INTRODUCTION2";

} // namespace

void ShopScene::ShowIntroHints()
{
    if (ShouldShowHint(WelcomeHint))
        return ShowFirstIntroHint();

    const auto found = std::ranges::find_if(items, [](const auto& item) { return item->GetName() == IntroItemName; });
    if (found == items.end() || !(*found)->IsVisible())
    {
        // There is nothing whose click could end the introduction.
        introMode = false;
        return;
    }

    Sprite& item = **found;
    const MorPlayer* player = GetCurrentMorPlayer();
    if (player && player->GetMoney() >= item.GetLuaField("price").ToInt() && ShouldShowHint(FirstItemHint))
        ShowSecondIntroHint(item);
}

void ShopScene::ShowFirstIntroHint()
{
    const auto hint = std::make_shared<Hint>(WelcomeHint);
    hint->flags = Hint::BlockInputToLevel | Hint::CloseOnClickAnywhere;
    hint->pointerType = Hint::Pointer::None;
    hint->onClose = [goOn = BindWeakly(this, &ShopScene::ShowIntroHints)](const utf8string&) { goOn(); };
    if (const SmartPtr<Dialog> dialog = ShowHintDialog(hint))
    {
        dialog->SetAutoCenter(true);
        introMode = true;
    }
    MarkHintSeen(WelcomeHint);
}

void ShopScene::ShowSecondIntroHint(Sprite& item)
{
    const auto hint = std::make_shared<Hint>(FirstItemHint);
    hint->PointAt(&item);
    hint->subjects.emplace_back(item.FindChild("highlight_" + item.GetName()));
    hint->flags = Hint::BlockInputToLevel | Hint::UnblockInputToSubject | Hint::CloseOnClickSubject;
    hint->pointerType = Hint::Pointer::BottomLeft;
    if (const SmartPtr<Dialog> dialog = ShowHintDialog(hint))
        dialog->Layout();

    MarkHintSeen(FirstItemHint);
    introMode = true;
    EnableBackButton(false);
}
