#include "engine/core/text/CodePoints.h"
#include "engine/core/text/LineBreaking.h"
#include "engine/core/text/Url.h"

#include <gmock/gmock.h>

#include <climits>

namespace QV
{
namespace
{

using testing::ElementsAre;

TEST(Utf8StringTest, PositionsCountCodePoints)
{
    const utf8string text = "héllo";
    EXPECT_EQ(text.Length(), 5);
    EXPECT_EQ(text.ByteOffset(2), 3);
    EXPECT_EQ(text.ByteOffset(5), -1);
    EXPECT_EQ(text.ByteOffset(5, true), 6);
    EXPECT_EQ(text.ByteOffset(7, true), -1);
    EXPECT_EQ(text.CodePointIndex(2), 2);
    EXPECT_EQ(text.CharAt(1), U'é');
    EXPECT_EQ(text.CharAt(5), 0u);

    const utf8string cutOff = "a\xE2";
    EXPECT_EQ(cutOff.Length(), 2);
    EXPECT_EQ(cutOff.CharAt(1), 0u);
    EXPECT_EQ(cutOff.Substr(1), "\xE2");
}

TEST(Utf8StringTest, RangesAreClamped)
{
    const struct
    {
        int start;
        int count;
        const char* selected;
        const char* rest;
    } cases[] = {{1, 2, "bç", "adef"}, {-2, 4, "ab", "çdef"}, {-3, 2, "abçdef", ""},     {4, -1, "ef", "abçd"},
                 {6, 1, "", "abçdef"}, {2, 0, "", "abçdef"},  {5, INT_MAX, "f", "abçde"}};

    for (const auto& [start, count, selected, rest] : cases)
    {
        utf8string text = "abçdef";
        EXPECT_EQ(text.Substr(start, count), selected) << start << ", " << count;
        text.Erase(start, count);
        EXPECT_EQ(text, rest) << start << ", " << count;
    }
}

TEST(Utf8StringTest, Searches)
{
    const utf8string text = "€a.ña.a";
    EXPECT_EQ(text.Find("a."), 1);
    EXPECT_EQ(text.Find("a.", 2), 4);
    EXPECT_EQ(text.Find("€", -5), 0);
    EXPECT_EQ(text.Find("", 2), 2);
    EXPECT_EQ(text.Find("a", 7), -1);
    EXPECT_EQ(text.FindNth("a", 3), 6);
    EXPECT_EQ(text.FindNth("a", 0), 1);
    EXPECT_EQ(text.FindNth("a", 4), -1);
    EXPECT_EQ(text.FindCodePoint(U'ñ'), 3);
    EXPECT_EQ(text.FindCodePoint(U'ñ', -1), -1);
    EXPECT_EQ(text.FindFirstOf("ñ.", 3), 3);
    EXPECT_EQ(text.RFindCodePoint('.'), 5);
    EXPECT_EQ(text.RFindCodePoint('.', 4), 2);
    EXPECT_EQ(text.FindLastOf("x€"), 0);
    EXPECT_EQ(utf8string().RFindCodePoint('.'), -1);
}

TEST(Utf8StringTest, SplitHasNoTrailingEmptyPiece)
{
    const utf8string text = ",a,,b,";
    EXPECT_THAT(text.Split(","), ElementsAre("a", "b"));
    EXPECT_THAT(text.Split(",", true), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(text.Split(",,"), ElementsAre(",a", "b,"));
    EXPECT_THAT(text.Split(""), ElementsAre(text));
}

TEST(Utf8StringTest, EditsKeepTheLengthRight)
{
    utf8string text = " \u2002aéa\t\u00A0";
    const auto expectText = [&](const utf8string& expected) {
        EXPECT_EQ(text, expected);
        EXPECT_EQ(text.Length(), expected.Length()) << text;
    };
    EXPECT_EQ(text.Length(), 7);

    text.Trim();
    expectText("aéa");
    text.Replace("a", "aa");
    expectText("aaéaa");
    text.Remove("a", false);
    expectText("aéaa");
    text.Insert(2, "€");
    expectText("aé€aa");
    text += text;
    expectText("aé€aaaé€aa");
}

TEST(Utf8StringTest, AppendPathJoinsWithOneSlash)
{
    const char* const cases[][3] = {
        {"a/b/", "c", "a/b/c"}, {"a\\b", "\\c", "a\\b/c"}, {"", "/c", "c"}, {"/", "c", "/c"}, {"a/", "//", "a/"}};

    for (const auto& [base, part, joined] : cases)
    {
        utf8string path = base;
        path.AppendPath(part);
        EXPECT_EQ(path, joined);
    }
}

TEST(Utf8StringTest, HashIsFnv1a)
{
    EXPECT_EQ(utf8string().Hash(), 0x811C9DC5);
    EXPECT_EQ(utf8string("foobar").Hash(), 0xBF9CF968);
}

TEST(CodePointsTest, EncodingsAgreeWithTheCompiler)
{
    const utf8string text = "a\u07FF€\U0001F600";
    CodePoints codePoints;
    Utf8ToCodePoints(codePoints, text + "\xE2\x82");
    EXPECT_THAT(codePoints, ElementsAre('a', 0x7FF, 0x20AC, 0x1F600));

    EXPECT_TRUE(Utf8ToWide(text) == u"a\u07FF€\U0001F600");
    EXPECT_EQ(WideToUtf8(Utf8ToWide(text)), text);
    EXPECT_EQ(AnsiToUtf8("caf\xE9"), "café");
    EXPECT_EQ(utf8string::FromCodePoint(0x200000), "");

    EXPECT_EQ(RemoveLeadingCodePoints(codePoints, {0x7FF, 'a', 0x1F600}), 2);
    EXPECT_THAT(codePoints, ElementsAre(0x20AC, 0x1F600));
}

TEST(CodePointsTest, LowerCaseIsThatOfUnicode5)
{
    EXPECT_EQ(utf8string::ToLower("İSTANBUL ĀāŸ ΩЖǅ×\u0370"), "i\u0307stanbul āāÿ ωжǆ×\u0370");
    EXPECT_EQ(AsciiToLower("AZÉ["), "azÉ[");

    int capitals = 0;
    for (char32_t codePoint = 1; codePoint < 0x11000; ++codePoint)
        capitals += CodePointToLower(codePoint) != CodePointToString(codePoint);
    EXPECT_EQ(capitals, 880);
}

TEST(LineBreakingTest, NoBreakSpacesAreSpacesThatDoNotBreak)
{
    EXPECT_TRUE(IsWhiteSpace(0x00A0) && !IsBreakingSpace(0x00A0));
    EXPECT_TRUE(IsBreakingSpace('\t') && !IsSpace('\t'));
    EXPECT_TRUE(IsBreakingSpace(0x200B) && !IsWhiteSpace(0x200C));
}

TEST(LineBreakingTest, FirstKnownLetterDecidesTheScript)
{
    const std::pair<const char*, ScriptClass> cases[] = {
        {"1. 你好です", ScriptClass::Chinese}, {"です日本", ScriptClass::Japanese},
        {"한글", ScriptClass::Korean},         {"ไทย", ScriptClass::Thai},
        {"Việt", ScriptClass::Vietnamese},     {"café", ScriptClass::Other}};

    for (const auto& [text, script] : cases)
        EXPECT_EQ(GetTextScriptClass(text), script) << text;
}

TEST(LineBreakingTest, PunctuationAndLatinWordsHoldTogether)
{
    using enum ScriptClass;
    const struct
    {
        ScriptClass script;
        const char32_t* pair;
        bool breaks;
    } cases[] = {{Chinese, U"你好", true}, {Chinese, U"好。", false},  {Chinese, U"「你", false},
                 {Chinese, U"。你", true}, {Chinese, U"ab", false},    {Chinese, U"「", true},
                 {Chinese, U"好っ", true}, {Japanese, U"あっ", false}, {Japanese, U"『あ", false},
                 {Korean, U"한!", false},  {Korean, U"#한", false}};

    for (const auto& [script, pair, breaks] : cases)
        EXPECT_EQ(CanBreakBetween(script, pair[0], pair[1]), breaks)
            << CodePointToString(pair[0]) << CodePointToString(pair[1]);
}

TEST(UrlTest, ParsesAndRebuilds)
{
    Url url("https://example.org:8080/a:b/c?old=1");
    EXPECT_EQ(url.GetHost(), "example.org");
    EXPECT_EQ(url.GetPort(), 8080);
    EXPECT_EQ(url.GetPath(), "a:b/c?old=1");

    url.SetParameter("n", "replaced");
    url.SetParameter("n", "a b&c=/");
    url.SetParameter("t", "é€");
    EXPECT_EQ(url.ToString(), "https://example.org:8080/a:b/c?old=1?n=a%20b%26c%3D/&t=%E9%E2%82%AC");

    EXPECT_EQ(Url("example.org").ToString(), "http://example.org/");
    EXPECT_EQ(Url("example.org/a:1").GetPort(), 0);
    EXPECT_EQ(Url("file:///").GetScheme(), "file:///");
}

} // namespace
} // namespace QV
