#include "engine/core/text/LineBreaking.h"

#include "engine/core/text/CodePointRange.h"
#include "engine/core/text/CodePoints.h"

namespace QV
{

namespace
{

using CodePointSet = std::span<const CodePointRange>;

constexpr CodePointRange Latin[] = {{0x0020, 0x007F}, {0x00A0, 0x024F}};
constexpr CodePointRange Ideographs[] = {{0x4E00, 0x9FFF}};
constexpr CodePointRange Thai[] = {{0x0E00, 0x0E7F}};
constexpr CodePointRange Hangul[] = {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}};
constexpr CodePointRange Kana[] = {{0x3040, 0x30FF}};
constexpr CodePointRange Vietnamese[] = {{0x0102, 0x0103}, {0x0110, 0x0111}, {0x0128, 0x0129}, {0x0168, 0x0169},
                                         {0x01A0, 0x01A1}, {0x01AF, 0x01B0}, {0x1EA0, 0x1EF9}};

constexpr std::pair<ScriptClass, CodePointSet> Scripts[] = {
    {ScriptClass::Chinese, Ideographs},    {ScriptClass::Thai, Thai},
    {ScriptClass::Korean, Hangul},         {ScriptClass::Japanese, Kana},
    {ScriptClass::Vietnamese, Vietnamese},
};

constexpr CodePointRange ChineseNoLineEnd1[] = {0x0022, 0x0024, 0x0028, 0x00A3, 0x00A5, 0x00B7, 0x2018, 0x3008,
                                                0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x301D, 0xFE59,
                                                0xFE5B, 0xFF04, 0xFF08, 0xFF0E, 0xFF3B, 0xFF5B, 0xFFE1, 0xFFE5};
constexpr CodePointRange ChineseNoLineEnd2[] = {
    0x0022, 0x0028, 0x005B, 0x007B, 0x00A3, 0x00A5, 0x2018, 0x2035, 0x3008, 0x300A, 0x300C, 0x300E, 0x3014, 0x301D,
    0xFE34, 0xFE35, 0xFE37, 0xFE39, 0xFE3B, 0xFE3D, 0xFE3F, 0xFE41, 0xFE43, 0xFE4F, 0xFE59, 0xFE5B, 0xFF08, 0xFF5B};
constexpr CodePointRange ChineseNoLineStart1[] = {
    0x0021, 0x0022, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2, 0x00B0, 0x00B7,
    0x2019, 0x2020, 0x2021, 0x203A, 0x2103, 0x2236, 0x3001, 0x3002, 0x3003, 0x3006, 0x3015, 0x3017, 0x301E, 0xFE5A,
    0xFE5C, 0xFF01, 0xFF02, 0xFF05, 0xFF07, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF5E};
constexpr CodePointRange ChineseNoLineStart2[] = {
    0x0020, 0x0021, 0x0022, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2,
    0x00B7, 0x2013, 0x2014, 0x2019, 0x2022, 0x3001, 0x3002, 0x3006, 0x3009, 0x300B, 0x300D, 0x3015,
    0x301E, 0xFE30, 0xFE31, 0xFE32, 0xFE33, 0xFE36, 0xFE38, 0xFE3A, 0xFE3C, 0xFE3E, 0xFE40, 0xFE42,
    0xFE50, 0xFE51, 0xFE52, 0xFE53, 0xFE54, 0xFE55, 0xFE56, 0xFE57, 0xFE58, 0xFE5A, 0xFE5C, 0xFF01,
    0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5C, 0xFF5D, 0xFF64};
constexpr CodePointRange KoreanNoLineEnd[] = {0x0020, 0x0022, 0x0023, 0x0024, 0x0028, 0x005B, 0x007B, 0x00A3,
                                              0x00A5, 0x2018, 0x3005, 0x3007, 0x3009, 0x300B, 0x300D, 0x3014,
                                              0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF60, 0xFFE5, 0xFFE6};
constexpr CodePointRange KoreanNoLineStart[] = {0x0021, 0x0022, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F,
                                                0x005D, 0x007D, 0x00A2, 0x00B0, 0x2019, 0x2020, 0x2021, 0x2103, 0x3006,
                                                0x3008, 0x300A, 0x300C, 0x300E, 0x3015, 0xFF01, 0xFF05, 0xFF09, 0xFF0C,
                                                0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D};
constexpr CodePointRange JapaneseOpeningBrackets[] = {0x0022, 0x0028, 0x005B, 0x00AB, 0x2018, 0x3008, 0x300A, 0x300C,
                                                      0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301D, 0xFF5B, 0xFF5F};
constexpr CodePointRange JapaneseClosingBrackets[] = {0x0022, 0x0029, 0x005D, 0x00BB, 0x2019, 0x3009, 0x300B, 0x300D,
                                                      0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301F, 0xFF5D, 0xFF60};
constexpr CodePointRange JapaneseSmallKana[] = {0x3005, 0x303B, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083,
                                                0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
                                                0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FC,
                                                0x30FD, 0x30FE, 0x31F0, 0x31F1, 0x31F2, 0x31F3, 0x31F4, 0x31F5, 0x31F6,
                                                0x31F7, 0x31F8, 0x31F9, 0x31FA, 0x31FB, 0x31FC, 0x31FD, 0x31FE, 0x31FF};
constexpr CodePointRange JapaneseHyphens[] = {0x2010, 0x2013, 0x301C, 0x30A0};
constexpr CodePointRange JapaneseQuestionMarks[] = {0x0021, 0x003F, 0x203C, 0x2047, 0x2048, 0x2049};
constexpr CodePointRange JapanesePunctuation[] = {0x0020, 0x002C, 0x002E, 0x003A, 0x003B, 0x3001, 0x3002, 0x30FB};

enum class Never
{
    EndsLine,
    StartsLine,
};

struct BreakRule
{
    ScriptClass script;
    Never position;
    CodePointSet set;
};

constexpr BreakRule BreakRules[] = {
    {ScriptClass::Chinese, Never::EndsLine, ChineseNoLineEnd1},
    {ScriptClass::Chinese, Never::EndsLine, ChineseNoLineEnd2},
    {ScriptClass::Chinese, Never::StartsLine, ChineseNoLineStart1},
    {ScriptClass::Chinese, Never::StartsLine, ChineseNoLineStart2},
    {ScriptClass::Korean, Never::EndsLine, KoreanNoLineEnd},
    {ScriptClass::Korean, Never::StartsLine, KoreanNoLineStart},
    {ScriptClass::Japanese, Never::EndsLine, JapaneseOpeningBrackets},
    {ScriptClass::Japanese, Never::StartsLine, JapaneseClosingBrackets},
    {ScriptClass::Japanese, Never::StartsLine, JapaneseSmallKana},
    {ScriptClass::Japanese, Never::StartsLine, JapaneseHyphens},
    {ScriptClass::Japanese, Never::StartsLine, JapaneseQuestionMarks},
    {ScriptClass::Japanese, Never::StartsLine, JapanesePunctuation},
};

} // namespace

bool IsLatinCharacter(char32_t codePoint)
{
    return IsInRanges(codePoint, Latin);
}

ScriptClass GetScriptClass(char32_t codePoint)
{
    for (const auto& [script, set] : Scripts)
    {
        if (IsInRanges(codePoint, set))
            return script;
    }
    return ScriptClass::Other;
}

ScriptClass GetTextScriptClass(std::string_view text)
{
    ScriptClass script = ScriptClass::Other;
    while (script == ScriptClass::Other && !text.empty())
        script = GetScriptClass(TakeCodePoint(text));
    return script;
}

bool BreaksBetweenCharacters(ScriptClass script)
{
    return script == ScriptClass::Chinese || script == ScriptClass::Korean || script == ScriptClass::Japanese;
}

bool CanBreakBetween(ScriptClass script, char32_t current, char32_t next)
{
    if (next == 0)
        return true;
    if (IsLatinCharacter(current) && IsLatinCharacter(next))
        return false;
    return std::ranges::none_of(BreakRules, [&](const BreakRule& rule) {
        return rule.script == script && IsInRanges(rule.position == Never::EndsLine ? current : next, rule.set);
    });
}

} // namespace QV
