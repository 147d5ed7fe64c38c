/*
 * Chooses between Japanese and English and keeps track of the one English translator. The choice
 * goes through the environment, the stored preference and the desktop's languages in turn.
 * installTranslation acts on it, and g_translator, shared by the last functions, records whether a
 * translation is in place.
 */
#include "model/language.h"

#include "model/preferencestore.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <cstdio>
#include <optional>

namespace varnex {

namespace {

// The application owns the translator; QPointer turns null when it is deleted, so this never
// dangles.
QPointer<QTranslator> g_translator;

// Japanese or English for one language tag ("ja_JP.UTF-8", "en-GB", "en"),
// nothing for any other.
std::optional<UiLanguage> languageOf(QString tag)
{
    tag = tag.trimmed().toLower();
    auto is = [&tag](const char *code) {
        const QLatin1String c(code);
        // The code must stand alone or be followed by a separator: "en-gb" matches "en", but "eng"
        // does not.
        return tag == c || tag.startsWith(c + QLatin1Char('_')) || tag.startsWith(c + QLatin1Char('-'))
               || tag.startsWith(c + QLatin1Char('.'));
    };
    if (is("ja"))
        return UiLanguage::Japanese;
    if (is("en"))
        return UiLanguage::English;
    return std::nullopt;
}

} // namespace

UiLanguage chooseUiLanguage(const QString &languageVariable, const QString &choice, const QStringList &uiLanguages)
{
    // Entries for other languages are passed over: "fr:en_GB" gives English, while "fr" alone
    // leaves the decision to the stored choice.
    for (const QString &entry : languageVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (const auto l = languageOf(entry))
            return *l;
    if (choice == QLatin1String(LanguageJapanese))
        return UiLanguage::Japanese;
    if (choice == QLatin1String(LanguageEnglish))
        return UiLanguage::English;
    for (const QString &entry : uiLanguages)
        if (const auto l = languageOf(entry))
            return *l;
    return UiLanguage::Japanese;
}

UiLanguage currentUiLanguage()
{
    // Under the C or POSIX locale Qt still reports a default English UI
    // language; that is no preference of the user's.
    const QLocale system = QLocale::system();
    QStringList uiLanguages;
    if (system.language() != QLocale::C && qgetenv("LC_ALL") != "C" && qgetenv("LC_ALL") != "POSIX")
        uiLanguages = system.uiLanguages();
    return chooseUiLanguage(qEnvironmentVariable("LANGUAGE"),
                            readPreference(pref::Language).toString(), uiLanguages);
}

bool installTranslation(QCoreApplication &app)
{
    // False is no sign of failure here: it also covers a translation already installed and a
    // choice of Japanese.
    if (g_translator || currentUiLanguage() != UiLanguage::English)
        return false;
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/varnex/i18n/varnex_en.qm")) || !QCoreApplication::installTranslator(translator)) {
        std::fprintf(stderr, "varnex: the English translation cannot be loaded; the texts stay Japanese\n");
        delete translator;
        return false;
    }
    // Set only after loading and installing both succeeded, so loadedUiLanguage reports Japanese
    // after a failed load.
    g_translator = translator;
    return true;
}

void removeTranslation()
{
    if (!g_translator)
        return;
    QCoreApplication::removeTranslator(g_translator);
    // Deleting clears g_translator too, which lets installTranslation run again.
    delete g_translator.data();
}

UiLanguage loadedUiLanguage()
{
    return g_translator ? UiLanguage::English : UiLanguage::Japanese;
}

QString readmeFileName(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("varnex_en.txt") : QStringLiteral("varnex.txt");
}

} // namespace varnex
