#include "tests/engine/script/support/ScriptTest.h"

#include "engine/platform/Steam.h"
#include "engine/script/Configuration.h"

namespace QV
{
namespace
{

using ConfigurationTest = ScriptTest;

class GermanSteam : public Steam
{
public:
    GermanSteam() { Replace(this); }
    ~GermanSteam() override { Replace(nullptr); }

    bool IsAvailable() const override { return true; }
    std::string GetCurrentGameLanguage() const override { return "german"; }
};

TEST(LanguageNameTest, TheRegionIsDropped)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en-US", "en"}, {"zh-Hans-CN", "zh_hans"}, {"de.lproj", "de"}, {"pt_BR", "pt_br"}, {"-EN-", "en"}, {"", ""}};
    for (const auto& [name, normalized] : cases)
        EXPECT_EQ(NormalizeLanguageName(name), normalized);
}

TEST_F(ConfigurationTest, SteamsLanguageWinsWhenItIsMapped)
{
    EXPECT_EQ(GetLanguage(), "en.lproj");
    Run("language = 'fr-FR' languageNameFromLCID = {de = 'de.lproj', fr = 'fr.lproj'}"
        " steamLanguageMap = {german = 'de'} useSteam = true");
    EXPECT_EQ(GetLanguage(), "fr.lproj");

    const GermanSteam steam;
    EXPECT_EQ(GetLanguage(), "de.lproj");
    Run("useSteam = 1");
    EXPECT_EQ(GetLanguage(), "fr.lproj");
    Run("useSteam = true steamLanguageMap = {}");
    EXPECT_EQ(GetLanguage(), "fr.lproj");
}

TEST_F(ConfigurationTest, OnlyBooleansSwitchFeaturesOff)
{
    Run("doFacebook = 'false' doMoreGames = false");
    EXPECT_TRUE(IsFacebookEnabled());
    EXPECT_FALSE(IsMoreGamesEnabled());
}

TEST(ConfigurationWithoutLuaTest, GivesTheDefaults)
{
    EXPECT_EQ(GetLanguage(), "en.lproj");
    EXPECT_TRUE(IsMoreGamesEnabled());
    EXPECT_EQ(GetUniqueDeviceId(), "");
}

} // namespace
} // namespace QV
