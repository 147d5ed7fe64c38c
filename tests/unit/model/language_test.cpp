// Which language the texts take.

#include "model/language.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

TEST(UiLanguageChoice, FirstRuleThatAppliesDecides)
{
    constexpr auto ja = UiLanguage::Japanese;
    constexpr auto en = UiLanguage::English;
    const struct {
        const char *languageVariable;
        const char *choice;
        QStringList uiLanguages;
        UiLanguage expected;
    } cases[] = {
        // Nothing said: Japanese.
        {"", "", {}, ja},
        {"", "", {"C"}, ja},
        // The desktop's preference, in order; languages we lack are passed over.
        {"", "", {"en-US", "en"}, en},
        {"", "", {"de-DE", "en-GB", "ja"}, en},
        {"", "", {"ja-JP", "en-US"}, ja},
        {"", "", {"de-DE", "fr"}, ja},
        {"", "", {"english"}, ja},   // not a language tag of English
        // The Environment menu forces either over the desktop.
        {"", "en", {"ja-JP"}, en},
        {"", "ja", {"en-US"}, ja},
        {"", "xx", {"en-US"}, en},    // an unknown stored value is no choice
        // LANGUAGE over both; its first entry we have decides.
        {"ja_JP.UTF-8", "en", {"en-US"}, ja},
        {"de:en_US:ja", "ja", {"ja-JP"}, en},
        {"de:fr", "en", {}, en},
        {"en", "", {"ja-JP"}, en},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chooseUiLanguage(QString::fromLatin1(c.languageVariable), QString::fromLatin1(c.choice), c.uiLanguages),
                  c.expected)
            << c.languageVariable << " | " << c.choice << " | " << c.uiLanguages.join(QLatin1Char(',')).toStdString();
}

TEST(UiLanguageChoice, ReadmeOfEachLanguage)
{
    EXPECT_EQ(readmeFileName(UiLanguage::Japanese), QStringLiteral("varnex.txt"));
    EXPECT_EQ(readmeFileName(UiLanguage::English), QStringLiteral("varnex_en.txt"));
}

} // namespace
} // namespace varnex
