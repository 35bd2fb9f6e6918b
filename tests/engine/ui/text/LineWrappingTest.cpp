#include "engine/ui/text/LineWrapping.h"

#include <gmock/gmock.h>

namespace QV
{
namespace
{

using Lines = std::vector<utf8string>;

struct Case
{
    const char* text;
    float maxWidth;
    Lines lines;
};

/// Every character is one unit wide.
float MeasureMonospace(const utf8string& text, std::vector<float>* advances)
{
    if (advances)
        advances->insert(advances->end(), text.Length(), 1);
    return static_cast<float>(text.Length());
}

void ExpectWrapped(std::initializer_list<Case> cases)
{
    for (const auto& [text, maxWidth, lines] : cases)
        EXPECT_EQ(WrapWords(text, maxWidth, MeasureMonospace), lines) << text << " in " << maxWidth;
}

TEST(LineWrappingTest, OnlyUnwrappedTextDropsAnEmptyLastLine)
{
    EXPECT_EQ(SplitLines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a\n"), (Lines{"a"}));
    EXPECT_EQ(WrapWords("a\n", 9, MeasureMonospace), (Lines{"a", ""}));
    EXPECT_EQ(TruncateLines("a\n", 9, MeasureMonospace), (Lines{"a", ""}));
}

TEST(LineWrappingTest, WordsWrapAtSpacesAndAfterDashes)
{
    ExpectWrapped({
        {"well known words", 16, {"well known words"}},
        {"well known words", 12, {"well known", "words"}},
        {"well known words", 10, {"well known", "words"}},
        {"well known words", 9, {"well", "known", "words"}},
        {"one    two ", 3, {"one", "two"}},
        {"a well-known\nx", 9, {"a well-", "known", "x"}},
        {"x = -500", 6, {"x =", "-500"}},
        {"an A-Team", 7, {"an", "A-Team"}},
        {"Oh really ?", 10, {"Oh", "really ?"}},
        {"for 10\u00A0km", 7, {"for", "10\u00A0km"}},
    });
}

TEST(LineWrappingTest, AWordLongerThanTheLineIsCut)
{
    ExpectWrapped({
        {"abcdefg", 3, {"abc", "def", "g"}},
        {"ab c", 0, {"a", "b", "c"}},
        {"a", 0.5f, {"a"}},
    });
}

TEST(LineWrappingTest, EastAsianTextBreaksBetweenCharactersButNotAroundItsMarks)
{
    ExpectWrapped({
        {"我们吃饭了", 3, {"我们吃", "饭了"}},
        {"我们吃，饭了", 3, {"我们", "吃，饭", "了"}},
        {"我们（吃）", 3, {"我们", "（吃）"}},
        {"我们ABC了", 4, {"我们", "ABC了"}},
        {"これはちょっと", 4, {"これは", "ちょっと"}},
        {"これは「本」", 4, {"これは", "「本」"}},
        {"これは本。です", 4, {"これは", "本。です"}},
        {"안녕하세요", 3, {"안녕하", "세요"}},
        {"안녕하!세요", 3, {"안녕", "하!세", "요"}},
    });
}

TEST(LineWrappingTest, TruncationKeepsTheLongestHeadThatFits)
{
    const Case cases[] = {
        {"Hello world", 11, {"Hello world"}},
        {"Hello world", 10, {"Hello w..."}},
        {"Hello world", 9, {"Hello..."}},
        {"Hello world\nHi", 4, {"H...", "Hi"}},
        {"Hello world", 3, {""}},
    };
    for (const auto& [text, maxWidth, lines] : cases)
        EXPECT_EQ(TruncateLines(text, maxWidth, MeasureMonospace), lines) << text << " in " << maxWidth;
}

} // namespace
} // namespace QV
