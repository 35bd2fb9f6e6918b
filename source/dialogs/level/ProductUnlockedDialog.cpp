#include "source/dialogs/level/ProductUnlockedDialog.h"

#include "source/game/hints/HintHelpers.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

struct Lesson
{
    /// What it raises the profile's shop tutorial to.
    int stage;
    const char* hintId;
    const char* targetName;
    HintDialogDescription::Pointer pointer;
};

using enum HintDialogDescription::Pointer;
constexpr Lesson Lessons[] = {{1, "FIRST_PRODUCT_UNLOCK1", "icon", BottomLeft},
                              {2, "FIRST_PRODUCT_UNLOCK2", "product_name", TopLeft},
                              {3, "FIRST_PRODUCT_UNLOCK3", "close", TopLeft}};

} // namespace

void ProductUnlockedDialog::SetProduct(const utf8string& group, int step)
{
    GetLuaField("group") = group;
    GetLuaField("step") = step;
}

void ProductUnlockedDialog::OnShowAnimationFinished()
{
    MorDialog::OnShowAnimationFinished();
    ShowNextHint();
}

void ProductUnlockedDialog::ShowNextHint()
{
    MorPlayer* player = GetCurrentMorPlayer();
    const Lesson* lesson = std::ranges::find_if(Lessons, ShouldShowHint, &Lesson::hintId);
    if (!player || lesson == std::end(Lessons) || GetDialogState() != State::Shown)
        return;

    const auto hint = std::make_shared<HintDialogDescription>(lesson->hintId);
    hint->target = FindChild(lesson->targetName);
    hint->pointerType = lesson->pointer;
    hint->flags = HintDialogDescription::TipFlags;
    hint->onClose = [weakSelf = WeakPtr<ProductUnlockedDialog>(this)](const utf8string&) {
        if (const SmartPtr<ProductUnlockedDialog> self = weakSelf.Lock())
            self->ShowNextHint();
    };
    if (ShowHintDialog(hint))
        player->shopTutorialStage = std::max(player->shopTutorialStage, lesson->stage);
}
