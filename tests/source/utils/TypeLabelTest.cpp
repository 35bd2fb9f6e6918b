#include "source/utils/TypeLabel.h"

#include "source/utils/WidgetClasses.h"
#include "tests/engine/ui/support/UiTest.h"

using namespace QV;

namespace
{

using TypeLabelTest = UiTest;

TEST_F(TypeLabelTest, LooksLikeALabelWithTheTypedCharacters)
{
    RegisterWidgetClasses(factory);
    const auto label = Add<TypeLabel>("TypeLabel", "{font = 'font@32', x = 4, y = 4}", "label");

    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "é"}, {2, "é"}, {3, "é b"}, {9, "é bc"}, {-1, "é bc"}};
    for (const auto& [index, typed] : cases)
    {
        label->SetText(typed);
        label->characterIndex = -1;
        const auto expected = Draw();

        label->SetText("é bc");
        Run("label.characterIndex = " + std::to_string(index));
        EXPECT_EQ(Draw(), expected) << index;
    }
}

} // namespace
