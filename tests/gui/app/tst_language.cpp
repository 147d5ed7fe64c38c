// The language of the texts: Japanese by default and under the C locale,
// English through the translation when LANGUAGE or the Environment menu's
// Language item asks for it; titles other programs look for stay as they are.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/messages.h"
#include "ui/files/filecommands.h"
#include "model/language.h"
#include "options/preferences.h"
#include "ui/solver/frmsolution.h"

#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

// Starts the program inside the test process through GuiApp and reads its language from widgets,
// recorded messages and the URLs it asks to open. The two tests of translated texts set LANGUAGE
// or the stored choice first, then call installTranslation(), and only then start the app. The
// third works on the menu items and the preference behind them. The translation, the environment
// variable and the program hooks belong to the whole process, so cleanup() undoes them between
// tests.
class TstLanguage : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and each data row, even when a failed QCOMPARE has
    // left the test early. The openUrl hooks hold a reference to a local vector, so they must not
    // survive the test that set them.
    void cleanup()
    {
        removeTranslation();
        qunsetenv("LANGUAGE");
        resetProgramHooks();
    }

    // The last two rows set the variable against the stored choice, and the variable wins both
    // times. In "en_GB:ja" the first entry decides, and its territory part does not prevent
    // English.
    void textsFollowTheChosenLanguage_data()
    {
        QTest::addColumn<QByteArray>("languageVariable");   // empty: unset
        QTest::addColumn<QString>("choice");                // Environment > Language
        QTest::addColumn<bool>("english");
        QTest::newRow("C locale") << QByteArray() << QString() << false;
        QTest::newRow("LANGUAGE=en_GB:ja") << QByteArray("en_GB:ja") << QString() << true;
        QTest::newRow("menu English") << QByteArray() << QStringLiteral("en") << true;
        QTest::newRow("LANGUAGE=ja over menu English") << QByteArray("ja") << QStringLiteral("en") << false;
        QTest::newRow("LANGUAGE=en over menu Japanese") << QByteArray("en") << QStringLiteral("ja") << true;
    }

    void textsFollowTheChosenLanguage()
    {
        QFETCH(QByteArray, languageVariable);
        QFETCH(QString, choice);
        QFETCH(bool, english);
        GuiApp app;
        // An empty value leaves the variable alone instead of exporting it as an empty string.
        if (!languageVariable.isEmpty())
            qputenv("LANGUAGE", languageVariable);
        // The choice has to be stored before installTranslation() runs: in the "menu English" row
        // it is the only source of the expected true.
        writePreference(pref::Language, choice);
        QCOMPARE(installTranslation(*qApp), english);
        QCOMPARE(loadedUiLanguage(), english ? UiLanguage::English : UiLanguage::Japanese);
        QVector<QUrl> opened;
        // Records the URL instead of opening it; the callback passed as second argument is
        // ignored.
        programHooks().openUrl = [&opened](const QUrl &url, std::function<void()>) { opened << url; };
        // Both read-me files exist, so the name opened at the end shows the language choice and
        // not a fallback.
        app.writeWorkFile(QStringLiteral("varnex.txt"), "日本語\r\n");
        app.writeWorkFile(QStringLiteral("varnex_en.txt"), "English\r\n");
        app.start();
        Session &s = app.s();

        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        // The first row of the list carries the shuffle count: with a HistoryCount of 30 it reads
        // "shuffles=30" in English.
        const QString shuffled = s.frmSolution->lstSolution->item(0)->text();
        const QString count = QString::number(s.history.HistoryCount);
        QCOMPARE(shuffled, english ? QStringLiteral("shuffles=") + count : QStringLiteral("ｼｬｯﾌﾙ回数=") + count);
        QCOMPARE(s.frmSolution->lstSolution->toolTip(),
                 english ? QStringLiteral("Double-click to copy to the clipboard") : QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ"));
        // The step mode pause says why nothing moves in either language.
        QVERIFY2(test::find<QLabel>(s, "lblPaused")->text().startsWith(english ? QStringLiteral("Paused in step mode\n")
                                                                 : QStringLiteral("ｽﾃｯﾌﾟﾓｰﾄﾞで一時停止中\n")),
                 qPrintable(test::find<QLabel>(s, "lblPaused")->text()));
        QCOMPARE(internalErrorText(QStringLiteral("main")),
                 english ? QStringLiteral("internal error(main)") : QStringLiteral("内部ｴﾗｰ(main)"));

        // The solve messages, the menus and the titles read the same in both.
        // (A search inside this process: workers here would meet those of
        // the worker-run test.)
        if (test::item(s, "mnuMultiTask")->isChecked())
            test::item(s, "mnuMultiTask")->trigger();
        QVERIFY(!test::item(s, "mnuMultiTask")->isChecked());
        test::item(s, "mnuSolve")->trigger();
        // The search goes on after trigger() returns, so the event loop is kept running until the
        // document is idle, for at most 120 seconds. Only then is the last message the one about
        // the solution.
        QTRY_VERIFY_WITH_TIMEOUT(!s.doc.busy(), 120000);
        QVERIFY(!app.messages().empty());
        QCOMPARE(app.messages().back().title, QStringLiteral("information"));
        QVERIFY2(app.messages().back().text.startsWith(QStringLiteral("the solution was")),
                 qPrintable(app.messages().back().text));
        QCOMPARE(s.frmCube->windowTitle(), QStringLiteral("3D Cube"));
        QCOMPARE(test::item(s, "mnuSolve")->text(), QStringLiteral("Solve"));

        // The read-me of the same language.
        test::item(s, "mnuReadme")->trigger();
        // A size of exactly one also shows that nothing before this command opened a URL.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(),
                 english ? QStringLiteral("varnex_en.txt") : QStringLiteral("varnex.txt"));
    }

    void englishReadmeFallsBackToTheJapaneseOne()
    {
        qputenv("LANGUAGE", "en");
        GuiApp app;
        // English must really be loaded here; otherwise the Japanese file would open by language
        // and the fallback would go untested.
        QVERIFY(installTranslation(*qApp));
        QVector<QUrl> opened;
        programHooks().openUrl = [&opened](const QUrl &url, std::function<void()>) { opened << url; };
        app.writeWorkFile(QStringLiteral("varnex.txt"), "日本語\r\n");
        app.start();
        test::item(app.s(), "mnuReadme")->trigger();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(), QStringLiteral("varnex.txt"));
    }

    void languageItemsStoreTheChoiceForTheNextStart()
    {
        GuiApp app;
        app.start();
        // Nothing stored: the texts follow the desktop.
        QVERIFY(test::item(app.s(), "mnuLanguage0")->isChecked());
        // The index is the digit in the item's name: 0 stores an empty string, 1 "ja", 2 "en".
        const char *stored[3] = {"", "ja", "en"};
        // Item 0 is checked at the start, so beginning with 2 makes each of the three steps a real
        // change, and the last one returns to the empty choice.
        for (int i : {2, 1, 0}) {
            // Without this the count of one message below would hold only in the first round.
            app.clearMessages();
            test::item(app.s(), QStringLiteral("mnuLanguage%1").arg(i))->trigger();
            for (int k = 0; k < 3; ++k)
                QCOMPARE(test::item(app.s(), QStringLiteral("mnuLanguage%1").arg(k))->isChecked(), k == i);
            // An invalid QVariant also converts to an empty string, so for item 0 this holds
            // whether the preference is stored empty or absent.
            QCOMPARE(readPreference(pref::Language).toString(), QLatin1String(stored[i]));
            QCOMPARE(app.messages().size(), std::size_t(1));
            QCOMPARE(app.messages()[0].title, QStringLiteral("information"));
            // In both languages, whichever is loaded and whichever is chosen.
            QCOMPARE(app.messages()[0].text, QString::fromUtf8("言語は次回の起動から切り替わります。\r\n"
                                                                "The language changes at the next start."));
        }
        // The next start shows the stored choice.
        test::item(app.s(), "mnuLanguage2")->trigger();
        GuiApp next;
        // Stored after the second GuiApp is constructed and before it starts, so the marks read
        // below do not rest on the trigger above alone.
        writePreference(pref::Language, QStringLiteral("en"));
        next.start();
        QVERIFY(test::item(next.s(), "mnuLanguage2")->isChecked());
        QVERIFY(!test::item(next.s(), "mnuLanguage0")->isChecked());
    }
};

QTEST_MAIN(TstLanguage)
#include "tst_language.moc"
