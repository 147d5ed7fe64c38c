#pragma once
// The language of the texts. Japanese is the language of the sources and the
// default; English comes from the translation built into the programs.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace varnex {

enum class UiLanguage { Japanese, English };

// The Environment menu's choice, kept under pref::Language: "" follows the
// desktop, "ja" or "en" forces that language.
inline constexpr char LanguageFollowDesktop[] = "";
inline constexpr char LanguageJapanese[] = "ja";
inline constexpr char LanguageEnglish[] = "en";

// Decides the language, first rule that applies:
// 1. the LANGUAGE variable (colon-separated, as gettext reads it): its
//    first entry naming Japanese ("ja...") or English ("en...") decides;
// 2. the Environment menu's choice, when it forces a language;
// 3. the desktop's UI languages in order of preference (C and POSIX count as
//    no preference): the first that is Japanese or English decides;
// 4. Japanese.
UiLanguage chooseUiLanguage(const QString &languageVariable, const QString &choice, const QStringList &uiLanguages);

// chooseUiLanguage() over $LANGUAGE, the stored choice and
// QLocale::system().uiLanguages().
UiLanguage currentUiLanguage();

// Loads the English translation into `app` when the chosen language is
// English. True when a translation was installed.
bool installTranslation(QCoreApplication &app);
// Takes the translation out again (tests).
void removeTranslation();
// English while the English translation is installed, otherwise Japanese.
UiLanguage loadedUiLanguage();

// The read-me of the chosen language: "varnex.txt" (Japanese) or
// "varnex_en.txt" (English).
QString readmeFileName(UiLanguage language);

} // namespace varnex
