// Export, Quit, Oh my god, closing by the frame, Readme and Version.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "turn/turnengine.h"
#include "ui/main/session.h"
#include "app/start.h"
#include "common/paths.h"
#include "files/exporter.h"
#include "ui/files/filecommands.h"
#include "ui/files/frmreadme.h"
#include "solver/knowledge.h"
#include "ui/solver/solvercommands.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QScopeGuard>
#include <QMessageBox>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <optional>
#include <unistd.h>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// A file that is missing or can't be opened gives the same empty array as a file with no bytes in
// it. Where that difference matters, a test must also ask QFile::exists or compare with non-empty
// bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Tests the File and Help commands through real menu items. init() puts recording hooks in place
// of ending the program, opening a URL and starting a process, so a test can trigger Quit or Oh my
// god and then go on to examine the files and the recorded calls. Each test builds its own GuiApp
// after init() has run, triggers an item, and compares the message boxes, the hook records and the
// working folder. The records are shared members, so they must be cleared before each run.
class TstFileCommands : public QObject {
    Q_OBJECT

    // What the hooks saw: nothing leaves the test process.
    std::optional<int> m_ended;
    // Filled even when the opening is made to fail, so it tells what was asked for, not what
    // succeeded.
    QList<QUrl> m_opened;
    // The hook reads this at the time of the call, so a test may change it after app.start() and
    // still decide the outcome. The same holds for m_startResult.
    bool m_openResult = true;
    // One call of the startDetached hook, with its arguments as the program gave them.
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> m_started;
    bool m_startResult = true;

private slots:
    void init()
    {
        // An empty optional means that the end was not asked for. That has to stay distinct from
        // an end with status 0, which is what the tests expect of a normal Quit.
        m_ended.reset();
        m_opened.clear();
        m_openResult = true;
        m_started.clear();
        m_startResult = true;
        ProgramHooks &h = programHooks();
        // Unlike a real end, this returns to the caller. The code after the call still runs, and
        // the test can look at what was written before it.
        h.endProgram = [this](int status) { m_ended = status; };
        h.openUrl = [this](const QUrl &url, std::function<void()> failed) {
            m_opened << url;
            // The failure is reported before the hook returns, so whatever the program does
            // instead has been started by the time the menu item's trigger() comes back.
            if (!m_openResult)
                failed();
        };
        h.startDetached = [this](const QString &program, const QStringList &arguments, const QString &folder) {
            m_started << Start{program, arguments, folder};
            return m_startResult;
        };
    }

    // Qt Test runs this after a failed test too. The hooks hold a pointer to this object and must
    // not stay in place beyond the run.
    void cleanup() { resetProgramHooks(); }

    // --- Export

    void exportFillsTheTemplateWithTheWholeHistory()
    {
        GuiApp app;
        // Three kinds of template field in one file: a quoted one keeps its commas and loses its
        // quotes, an unquoted "BEGIN, 2" is split at the comma into two lines without the space,
        // and "$ list" gives way to the turn lines.
        app.writeWorkFile(QLatin1String(ExportTemplateFileName),
                          "\"turns: layer, axis, direction\"\r\nBEGIN, 2\r\n$ list\r\nEND\r\n");
        app.start();
        // In the expected lines the second number is 1 minus the middle value given here: 1, -1
        // and 0 come out as 0, 2 and 1. All three rows are expected, although loadHistory gets 1
        // as its second argument.
        const TurnTriple rows[] = {{2, 1, -1}, {1, -1, 1}, {3, 0, -1}};
        app.s().doc.loadHistory(rows, 1);
        test::item(app.s(), "mnuExport")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(0));
        QCOMPARE(readFile(QDir(app.tempDir()).filePath(QLatin1String(ExportFileName))),
                 QByteArray("turns: layer, axis, direction\r\nBEGIN\r\n2\r\n0, 0, 1\r\n0, 2, 1\r\n1, 1, 0\r\nEND\r\n"));
    }

    void exportKeepsAShiftJisTemplateByteForByte()
    {
        // A Japanese header line ("# ｷｭｰﾌﾞの回転表") and a comment value
        // ("あ 表 ソ", trail bytes 0x5C among them) in Shift-JIS around the
        // placeholder; the expected file is the template's bytes with the
        // turn lines in place of the placeholder.
        const QByteArray header = "\x23\x20\xb7\xad\xb0\xcc\xde\x82\xcc\x89\xf1\x93\x5d\x95\x5c";
        // The last byte, 0x5C, is a backslash in ASCII and stands right before the closing quote
        // in the template. Code that took it for an escape would miss the end of the field.
        const QByteArray words = "\x82\xa0\x20\x95\x5c\x20\x83\x5c";
        GuiApp app;
        // The placeholder has a Shift-JIS word after the "$" here, not "list", so it must be
        // recognised without regard to that text.
        app.writeWorkFile(QLatin1String(ExportTemplateFileName),
                          header + "\r\n\"" + words + "\"\r\n$ \x89\xf1\x93\x5d\r\nEND\r\n");
        app.start();
        const TurnTriple rows[] = {{2, 1, -1}, {3, 0, -1}};
        app.s().doc.loadHistory(rows, 0);
        test::item(app.s(), "mnuExport")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(0));
        // Only the quotes around the words and the placeholder line differ from the template.
        // Decoding the bytes and encoding them again could change the rest, so the comparison is
        // made on raw bytes.
        const QByteArray expected = header + "\r\n" + words + "\r\n0, 0, 1\r\n1, 1, 0\r\nEND\r\n";
        QCOMPARE(readFile(QDir(app.tempDir()).filePath(QLatin1String(ExportFileName))), expected);
    }

    void exportWithoutTemplateOrDuringATurnWritesNothing()
    {
        GuiApp app;
        app.start();
        const QString out = QDir(app.tempDir()).filePath(QLatin1String(ExportFileName));
        test::item(app.s(), "mnuExport")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
        // The box has to name the template file, so that the user knows what to supply.
        QVERIFY(app.messages()[0].text.contains(QLatin1String(ExportTemplateFileName)));
        QVERIFY(!QFile::exists(out));

        app.writeWorkFile(QLatin1String(ExportTemplateFileName), "$ list\r\n");
        // A running rotation timer makes the program believe that a turn is under way. It is
        // stopped right after the trigger, before any check can leave the function.
        test::find<QTimer>(app.s(), "tmrRotation")->start();
        test::item(app.s(), "mnuExport")->trigger();
        test::find<QTimer>(app.s(), "tmrRotation")->stop();
        QVERIFY(!QFile::exists(out));
        // Same template, same history, timer stopped: now the file appears, which shows that the
        // timer alone held the export back.
        test::item(app.s(), "mnuExport")->trigger();
        QCOMPARE(readFile(out), QByteArray());   // empty history: no lines at all
        // Needed beside the comparison above, because readFile() gives an empty array for a
        // missing file as well.
        QVERIFY(QFile::exists(out));
    }

    // Each placeholder writes the whole history again: a template whose
    // export would pass the bound is refused, and the last export stays.
    void exportBeyondTheBoundWritesNothing()
    {
        GuiApp app;
        // 2400 placeholders x 500 turns x 9 bytes: about 10.8 MB.
        app.writeWorkFile(QLatin1String(ExportTemplateFileName), QByteArray("$ list\r\n").repeated(2400));
        app.start();
        std::vector<TurnTriple> rows(500, TurnTriple{1, 0, 1});
        app.s().doc.loadHistory(rows, 0);
        const QString out = QDir(app.tempDir()).filePath(QLatin1String(ExportFileName));
        // Stands for the result of an earlier export. If the program emptied or replaced the
        // target before it knew the size, these bytes would be gone.
        QVERIFY(writeFileAtomically(out, "the last export\r\n"));
        test::item(app.s(), "mnuExport")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
        QVERIFY2(app.messages()[0].text.contains(QStringLiteral("more than 10 MB")), qPrintable(app.messages()[0].text));
        QCOMPARE(readFile(out), QByteArray("the last export\r\n"));

        // Within the bound it is written.
        app.clearMessages();
        // 2400 placeholders x 400 turns x 9 bytes is 8,640,000 bytes. Each turn line has 7
        // characters and a line end of 2, as in "1, 1, 0", so the size below must match exactly.
        rows.resize(400);
        app.s().doc.loadHistory(rows, 0);
        test::item(app.s(), "mnuExport")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(0));
        QCOMPARE(readFile(out).size(), qsizetype(2400 * 400 * 9));
    }

    // --- Damaged knowledge file

    // Start-up tells about the damage and keeps the damaged bytes beside the
    // file; Quit then writes what was loaded, and the copy stays as it was.
    void damagedKnowledgeFileIsKeptBesideIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QString>("problem");
        // An entry is a key line, a line with the number of turns, and the turns. The key line has
        // FaceletCount + 1 numbers: the leading one and a zero for each facelet.
        const QByteArray key = "1" + QByteArray(",0").repeated(FaceletCount) + "\r\n";
        const QByteArray entry = key + "1\r\n1,-1,1\r\n";
        // Another leading number makes a different key, so the second entry can't be taken for a
        // repetition of the first.
        QByteArray otherKey = key;
        otherKey[0] = '2';
        const QByteArray other = otherKey + "1\r\n2,0,1\r\n";
        // The count of 2 is right and the second key is sound, but its turn begins with 4 where
        // the sound entry has 2. Loading keeps entry 1 and reports entry 2.
        QTest::newRow("damaged in the middle") << QByteArray("2\r\n" + entry + otherKey + "1\r\n4,0,1\r\n") << 1
                                               << QStringLiteral("entry 2");
        QTest::newRow("trailing data") << QByteArray("1\r\n" + entry + "\"left over\"\r\n") << 1
                                       << QStringLiteral("more data after entry 1");
        // Both entries are sound, but the count line says 1. The second is therefore surplus data
        // and is not loaded.
        QTest::newRow("short count") << QByteArray("1\r\n" + entry + other) << 1
                                     << QStringLiteral("more data after entry 1");
    }

    void damagedKnowledgeFileIsKeptBesideIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, loaded);
        QFETCH(QString, problem);
        const QString damagedName = QLatin1String(KnowledgeFileName) + QLatin1String(DamagedSuffix);
        GuiApp app;
        // A copy from earlier damage is already there. The check of the kept bytes further down
        // expects the new damaged file in its place.
        app.writeWorkFile(damagedName, "an earlier damaged file");
        app.writeWorkFile(QLatin1String(KnowledgeFileName), file);
        app.start();
        QCOMPARE(app.messages().size(), std::size_t(1));
        const Message &m = app.messages()[0];
        QCOMPARE(m.title, QStringLiteral("error"));
        QVERIFY2(m.text.contains(QLatin1String(KnowledgeFileName)) && m.text.contains(problem)
                     && m.text.contains(QStringLiteral("%1 entries were loaded").arg(loaded))
                     && m.text.contains(damagedName),
                 qPrintable(m.text));
        QCOMPARE(int(app.s().knowledge.KnowledgeCount), loaded);
        const QString kept = QDir(app.workDir()).filePath(damagedName);
        QCOMPARE(readFile(kept), file);

        // Quit replaces the damaged file with the entries that were loaded. From then on the copy
        // is the one place that still holds the damaged bytes, so it must be the same before and
        // after.
        test::item(app.s(), "mnuQuit")->trigger();
        QCOMPARE(m_ended, std::optional<int>(0));
        QCOMPARE(readFile(kept), file);
        const QByteArray written = readFile(QDir(app.workDir()).filePath(QLatin1String(KnowledgeFileName)));
        KnowledgeBase back;
        // Reading the written file back with a fresh KnowledgeBase shows that it is whole again:
        // no problem is reported and the number of entries is unchanged.
        const auto result = back.load(written);
        QVERIFY(result.problem.isEmpty());
        QCOMPARE(result.loaded, loaded);

        // A sound file later leaves the copy alone.
        GuiApp again;
        again.writeWorkFile(QLatin1String(KnowledgeFileName), written);
        // The copy is put there by hand, next to a sound file. With nothing damaged at this start,
        // there must be neither a box nor a write to the copy.
        again.writeWorkFile(damagedName, file);
        again.start();
        QCOMPARE(again.messages().size(), std::size_t(0));
        QCOMPARE(readFile(QDir(again.workDir()).filePath(damagedName)), file);
    }

    // --- Knowledge file that cannot be read

    // Start-up says so in a box; Quit leaves the file as it is and writes
    // what the run knows beside it, taking up what an earlier such run wrote
    // there.
    void unreadableKnowledgeFileIsNeverWrittenOver_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("earlierBeside");
        QTest::newRow("a folder of that name") << true << false;
        QTest::newRow("a folder, and an earlier run's file beside it") << true << true;
        QTest::newRow("no permission to read") << false << false;
    }

    void unreadableKnowledgeFileIsNeverWrittenOver()
    {
        QFETCH(bool, folder);
        QFETCH(bool, earlierBeside);
        // Without this, root would read the file in the row without permission, and the box that
        // the test waits for would not come. The folder rows work for root too.
        if (!folder && ::geteuid() == 0)
            QSKIP("root reads any file whatever its permissions");
        const QString name = QLatin1String(KnowledgeFileName);
        const QString besideName = name + QLatin1String(BesideSuffix);
        KnowledgeKey earlierKey{};
        earlierKey[0] = 1;
        earlierKey[7] = 1;
        earlierKey[9] = 2;
        const TurnTriple earlierTurns[] = {{3, 1, 1}};
        // Differs from earlierKey, so when both are stored they make two entries and the counts
        // below can tell them apart.
        KnowledgeKey key{};
        key[0] = 2;
        key[5] = 1;
        key[40] = 2;
        const TurnTriple turns[] = {{1, 1, -1}, {2, 0, 1}};

        GuiApp app;
        const QDir work(app.workDir());
        const QString file = work.filePath(name);
        // A sound file with one entry. Had the program managed to read it, KnowledgeCount would be
        // 1 after the start and not 0.
        const QByteArray kept = "1\r\n" + QByteArray("1") + QByteArray(",0").repeated(FaceletCount) + "\r\n1\r\n1,-1,1\r\n";
        if (folder) {
            QVERIFY(work.mkdir(name));
            // If Quit removed or replaced the folder, this file would go with it, so its content
            // is checked at the end.
            QVERIFY(writeFileAtomically(QDir(file).filePath(QStringLiteral("inside")), "kept"));
        } else {
            app.writeWorkFile(name, kept);
            // The owner may write but not read. Permissions would thus not stop a write by Quit,
            // and the unchanged bytes show that the program itself held back.
            QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        }
        if (earlierBeside) {
            // The earlier file is made with KnowledgeBase itself, so it has the same form as one
            // the program would have written.
            KnowledgeBase earlier;
            QVERIFY(earlier.store(earlierKey, earlierTurns));
            app.writeWorkFile(besideName, earlier.save());
        }
        app.start();
        QCOMPARE(app.messages().size(), std::size_t(1));
        const Message &m = app.messages()[0];
        QCOMPARE(m.title, QStringLiteral("error"));
        QCOMPARE(m.icon, MessageIcon::Critical);
        QVERIFY2(m.text.contains(QStringLiteral("%1 cannot be read").arg(file)) && m.text.contains(work.filePath(besideName)),
                 qPrintable(m.text));
        // The start takes up the file beside the unreadable one, so its single entry already
        // counts in that row.
        QCOMPARE(int(app.s().knowledge.KnowledgeCount), earlierBeside ? 1 : 0);

        // Gives Quit something new to write. Where an earlier file was taken up, the new entry has
        // to be added to it, not put in its place.
        QVERIFY(app.s().knowledge.store(key, turns));
        test::item(app.s(), "mnuQuit")->trigger();
        QCOMPARE(m_ended, std::optional<int>(0));
        // Still the one box from the start: Quit adds no second one about the same file.
        QCOMPARE(app.messages().size(), std::size_t(1));
        if (folder) {
            QVERIFY(QFileInfo(file).isDir());
            QCOMPARE(readFile(QDir(file).filePath(QStringLiteral("inside"))), QByteArray("kept"));
        } else {
            // Reading is allowed again before the comparison. Otherwise readFile() would return an
            // empty array and the check would fail although the file is intact.
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(readFile(file), kept);
        }
        KnowledgeBase back;
        const auto result = back.load(readFile(work.filePath(besideName)));
        QVERIFY2(result.problem.isEmpty(), qPrintable(result.problem));
        // One entry from this run, plus the earlier one if there was one: 2 or 1.
        QCOMPARE(result.loaded, earlierBeside ? 2 : 1);
        // One element more than the greatest depth, because the turns begin at index 1.
        std::array<TurnTriple, MarkDepthMax + 1> path{};
        // lookup() returns the number of turns it found for the key: 2 for the pair stored above,
        // 1 for the earlier entry.
        QCOMPARE(back.lookup(key, path), 2);
        if (earlierBeside)
            QCOMPARE(back.lookup(earlierKey, path), 1);
    }

    // A file beside it that cannot be used either is left alone as well:
    // nothing is written at Quit.
    void unusableFileBesideAnUnreadableOneIsLeftAlone()
    {
        const QString name = QLatin1String(KnowledgeFileName);
        const QString besideName = name + QLatin1String(BesideSuffix);
        GuiApp app;
        const QDir work(app.workDir());
        // A folder in place of the knowledge file makes it unreadable for any user, root included,
        // so no skip is needed here.
        QVERIFY(work.mkdir(name));
        // The first line has to be the number of entries. A text there means that nothing can be
        // loaded from this file, and writing over it would destroy what the program didn't
        // understand.
        app.writeWorkFile(besideName, "\"not a count\"\r\n");
        app.start();
        QCOMPARE(app.messages().size(), std::size_t(1));
        QVERIFY2(app.messages()[0].text.contains(QStringLiteral("cannot be used either")), qPrintable(app.messages()[0].text));
        QCOMPARE(int(app.s().knowledge.KnowledgeCount), 0);
        test::item(app.s(), "mnuQuit")->trigger();
        QCOMPARE(m_ended, std::optional<int>(0));
        QCOMPARE(app.messages().size(), std::size_t(1));
        QVERIFY(QFileInfo(work.filePath(name)).isDir());
        QCOMPARE(readFile(work.filePath(besideName)), QByteArray("\"not a count\"\r\n"));
    }

    // --- Quit

    void quitFilesAreReadBackByAFreshStart()
    {
        // Declared outside the block because they must outlast the first GuiApp. The second one
        // gets its state from these bytes, through its own working folder.
        QByteArray settings, knowledge;
        KnowledgeKey key{};
        key[0] = 2;
        key[5] = 1;
        key[40] = 2;
        const TurnTriple turns[] = {{1, 1, -1}, {2, 0, 1}};
        {
            GuiApp app;
            app.start();
            // Each trigger takes an option away from the state it has at the start. If the
            // settings were not read back, the fresh start would show the opposite check marks.
            test::item(app.s(), "mnuAxis")->trigger();
            test::item(app.s(), "mnuMultiTask")->trigger();
            test::item(app.s(), "mnuNormalVector")->trigger();
            test::item(app.s(), "mnuLevel2")->trigger();
            QVERIFY(app.s().knowledge.store(key, turns));
            // Called directly and not through the Quit item, so this test is about the files alone
            // and does not involve the end of the program.
            QVERIFY(app.s().files->writeQuitFiles());
            settings = readFile(QDir(app.workDir()).filePath(QLatin1String(SettingsFileName)));
            knowledge = readFile(QDir(app.workDir()).filePath(QLatin1String(KnowledgeFileName)));
        }
        QVERIFY(!settings.isEmpty());
        QVERIFY(!knowledge.isEmpty());

        GuiApp again;
        again.writeWorkFile(QLatin1String(SettingsFileName), settings);
        again.writeWorkFile(QLatin1String(KnowledgeFileName), knowledge);
        again.start();
        QVERIFY(!test::item(again.s(), "mnuAxis")->isChecked());
        // A check mark could be restored without any effect on the window. The hidden label shows
        // that the setting was applied as well.
        QVERIFY(test::find<QLabel>(again.s(), "lblAxis0")->isHidden());
        QVERIFY(!test::item(again.s(), "mnuMultiTask")->isChecked());
        QVERIFY(test::item(again.s(), "mnuNormalVector")->isChecked());
        QVERIFY(!test::item(again.s(), "mnuLevel0")->isChecked());
        QVERIFY(test::item(again.s(), "mnuLevel2")->isChecked());
        // This item was not touched before the files were written, and it has to come back checked
        // all the same.
        QVERIFY(test::item(again.s(), "mnuX2")->isChecked());
        QCOMPARE(again.s().knowledge.KnowledgeCount, int16_t(1));
        std::array<TurnTriple, MarkDepthMax + 1> path{};
        QCOMPARE(again.s().knowledge.lookup(key, path), 2);
        // The first stored turn is at index 1 and the second at index 2.
        QVERIFY(path[1] == turns[0] && path[2] == turns[1]);
    }

    void quitWritesBothFilesThenEnds()
    {
        GuiApp app;
        app.start();
        test::item(app.s(), "mnuQuit")->trigger();
        QCOMPARE(m_ended, std::optional<int>(0));
        QVERIFY(QFile::exists(QDir(app.workDir()).filePath(QLatin1String(SettingsFileName))));
        // With nothing learned the file is still written, and it consists of the count line alone.
        QCOMPARE(readFile(QDir(app.workDir()).filePath(QLatin1String(KnowledgeFileName))), QByteArray("0\r\n"));
    }

    void quitEndsEvenWhenASettingsFileCannotBeWritten()
    {
        GuiApp app;
        app.start();
        // A folder in the way of "varnex.ini".
        QVERIFY(QDir(app.workDir()).mkdir(QLatin1String(SettingsFileName)));
        test::item(app.s(), "mnuQuit")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
        QVERIFY(app.messages()[0].text.contains(QLatin1String(SettingsFileName)));
        // The failed settings file must not keep the knowledge file from being written, nor the
        // program from ending with status 0.
        QVERIFY(QFile::exists(QDir(app.workDir()).filePath(QLatin1String(KnowledgeFileName))));
        QCOMPARE(m_ended, std::optional<int>(0));
    }

    void quitDuringATurnStillWritesAndEnds()
    {
        GuiApp app;
        app.start();
        // Stands in for a turn under way. Export refuses in this state, but Quit has to go
        // through.
        test::find<QTimer>(app.s(), "tmrRotation")->start();
        test::item(app.s(), "mnuQuit")->trigger();
        test::find<QTimer>(app.s(), "tmrRotation")->stop();
        QCOMPARE(m_ended, std::optional<int>(0));
        QVERIFY(QFile::exists(QDir(app.workDir()).filePath(QLatin1String(KnowledgeFileName))));
    }

    void quitDuringAFullSolveEndsAtOnce()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        SolverCommands::holdSearches(true);
        // The destructor lets the searches go on every way out, including a failed check that
        // returns early. Being declared after app, this object is destroyed before it, so the
        // application is not taken down while searches are still held.
        struct Release {
            ~Release() { SolverCommands::holdSearches(false); }
        } release;
        test::item(s, "mnuFullSolve")->trigger();
        QVERIFY(s.solver->searchRunning());

        QElapsedTimer clock;
        clock.start();
        test::item(s, "mnuQuit")->trigger();
        const qint64 took = clock.elapsed();
        // The limit covers the whole of Quit, the writing of both files included. Waiting for the
        // held search would go beyond it.
        QVERIFY2(took < 200, qPrintable(QStringLiteral("Quit took %1 ms").arg(took)));
        QCOMPARE(m_ended, std::optional<int>(0));
        QVERIFY(QFile::exists(QDir(app.workDir()).filePath(QLatin1String(SettingsFileName))));
        QCOMPARE(readFile(QDir(app.workDir()).filePath(QLatin1String(KnowledgeFileName))), QByteArray("0\r\n"));
        // The search was told to stop: it ends without an answer.
        QVERIFY(app.waitForSearch(1000));
        QVERIFY(app.messages().empty());
        // No turns of an answer have reached the history, so the stopped search left no trace in
        // the document.
        QCOMPARE(s.history.HistoryCount, int16_t(0));
    }

    void quitDuringAnAnimationEndsAtOnce()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.turns->setStepDelay(200);   // a turn of about two seconds
        // Returns while the turn is still going on. The animation proceeds in the event loop,
        // which the waiting check below keeps running.
        QVERIFY(s.turns->makeUserTurn({2, 1, 1}));
        // Under way: the net's marker of the turning row blinks.
        QTRY_VERIFY(!s.frmVarnex->linY->isHidden());
        // Makes sure that Quit really comes in the middle of the turn. Had it ended already, the
        // time measured below would prove nothing.
        QVERIFY(s.turning());

        QElapsedTimer clock;
        clock.start();
        test::item(s, "mnuQuit")->trigger();
        const qint64 took = clock.elapsed();
        // 200 ms is about a tenth of the turn, so Quit can't have waited for the animation to
        // finish.
        QVERIFY2(took < 200, qPrintable(QStringLiteral("Quit took %1 ms").arg(took)));
        QCOMPARE(m_ended, std::optional<int>(0));
        QVERIFY(QFile::exists(QDir(app.workDir()).filePath(QLatin1String(SettingsFileName))));
        QCOMPARE(readFile(QDir(app.workDir()).filePath(QLatin1String(KnowledgeFileName))), QByteArray("0\r\n"));
        QVERIFY(app.messages().empty());
    }

    // --- Oh my god and the frame

    void ohMyGodStartsACopyAndEndsWithoutWriting()
    {
        GuiApp app;
        app.start();
        test::item(app.s(), "mnuMultiTask")->trigger();
        // A changed option would be lost: asked first, and agreed to.
        int asked = 0;
        // Counts the questions and agrees to each one: the counter is raised before the
        // comparison, so the result is true from the first call on.
        const QuestionHandler previous = setQuestionHandler([&asked](const Message &) { return ++asked > 0; });
        // The handler refers to the local counter, so it has to be taken out before this function
        // is left, whichever way that happens.
        const auto restore = qScopeGuard([&previous] { setQuestionHandler(previous); });
        test::item(app.s(), "mnuOh_my_god")->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_started[0].program, QCoreApplication::applicationFilePath());
        QVERIFY(m_started[0].arguments.isEmpty());
        // Comparing QDir objects compares the folders themselves, not the way their paths are
        // spelled.
        QCOMPARE(QDir(m_started[0].folder), QDir(app.workDir()));
        QCOMPARE(m_ended, std::optional<int>(0));
        // Neither the settings nor the knowledge file may appear, even though an option was
        // changed: starting afresh gives up the state that Quit would save.
        QVERIFY(QDir(app.workDir()).entryList(QDir::Files).isEmpty());
    }

    // With something to lose Oh my god asks first, in both languages; No
    // keeps everything, Yes starts afresh. With nothing to lose it starts
    // afresh without a question.
    void ohMyGodAsksFirstWhenSomethingWouldBeLost_data()
    {
        // The number selects a case of the switch in the test. 0 has no case and leaves the
        // application as it was started.
        QTest::addColumn<int>("what");
        QTest::newRow("nothing to lose") << 0;
        QTest::newRow("the puzzle away from home") << 1;
        QTest::newRow("a history") << 2;
        QTest::newRow("turns to redo") << 3;
        QTest::newRow("a mark") << 4;
        QTest::newRow("a search or playback") << 5;
        QTest::newRow("a worker run waited for") << 6;
        QTest::newRow("knowledge learned") << 7;
        QTest::newRow("an option changed") << 8;
    }

    void ohMyGodAsksFirstWhenSomethingWouldBeLost()
    {
        QFETCH(int, what);
        GuiApp app;
        app.start();
        Session &s = app.s();
        const TurnTriple turn{1, -1, 1};
        KnowledgeKey key{};
        key[0] = 1;
        key[3] = 1;
        switch (what) {
        // Turns the model directly, not through the document, so the position of the puzzle is the
        // one thing that changes and no history entry can cause the question.
        case 1: rotationset(s.model, turn.axis, turn.layer, turn.direction, 90); break;
        case 2: QVERIFY(s.doc.appendTurn(turn)); break;
        case 3: {
            QVERIFY(s.doc.appendTurn(turn));
            TurnTriple taken;
            // Taking the turn back leaves the history count at 0 with one turn to redo, so the
            // question can't come from the count alone.
            QVERIFY(s.doc.takeBack(taken));
            QCOMPARE(int(s.history.HistoryCount), 0);
            break;
        }
        case 4: s.marks.MarkSlots[1].inUse = 1; break;
        case 5: s.doc.setBusy(true); break;
        case 6: test::find<QTimer>(s, "tmrSolution")->start(); break;
        case 7: QVERIFY(s.knowledge.store(key, std::array<TurnTriple, 1>{turn})); break;
        case 8: test::item(s, "mnuAxis")->trigger(); break;
        }
        QList<Message> questions;
        bool answer = false;
        // One handler serves both rounds. It refers to answer, so setting that to true further
        // down turns No into Yes without installing another handler.
        const QuestionHandler previous = setQuestionHandler([&](const Message &m) {
            questions << m;
            return answer;
        });
        // Runs on every exit, the early return for row 0 included. Stopping the timer does nothing
        // in the rows that never started it.
        const auto restore = qScopeGuard([&] {
            setQuestionHandler(previous);
            test::find<QTimer>(s, "tmrSolution")->stop();
        });
        test::item(s, "mnuOh_my_god")->trigger();
        if (what == 0) {
            QVERIFY(questions.isEmpty());
            QCOMPARE(m_started.size(), 1);
            QCOMPARE(m_ended, std::optional<int>(0));
            return;
        }
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].title, QStringLiteral("question"));
        QCOMPARE(questions[0].icon, MessageIcon::Question);
        QVERIFY2(questions[0].text.contains(QString::fromUtf8("最初からやり直しますか"))
                     && questions[0].text.contains(QStringLiteral("Start afresh?")),
                 qPrintable(questions[0].text));
        QVERIFY(m_started.isEmpty());
        QVERIFY(!m_ended);
        QVERIFY(app.messages().empty());

        answer = true;
        // After No the reason for asking must still be there, so the second try asks again. Only
        // the Yes starts the copy and ends this one.
        test::item(s, "mnuOh_my_god")->trigger();
        QCOMPARE(questions.size(), 2);
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_ended, std::optional<int>(0));
    }

    // The question box: question icon, Yes and No, No the default; Escape
    // answers No.
    void questionBoxDefaultsToNo()
    {
        const auto box = makeQuestionBox(Message{MessageIcon::Question, QStringLiteral("question"), QStringLiteral("a\r\nb")});
        QCOMPARE(box->windowTitle(), QStringLiteral("question"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        // Line ends of the program's messages are CR LF, and the box has to get plain LF.
        QCOMPARE(box->text(), QStringLiteral("a\nb"));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::No));
        QVERIFY(box->button(QMessageBox::Yes));
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            const auto fresh = makeQuestionBox(Message{MessageIcon::Question, QStringLiteral("question"), QString()});
            // exec() blocks until the box is answered, so the key press is queued beforehand and
            // delivered by the event loop inside exec(). Return presses the default button and
            // Escape the escape button, and both must give No.
            QTimer::singleShot(0, fresh.get(), [&fresh, key] { QTest::keyClick(fresh.get(), key); });
            QCOMPARE(fresh->exec(), int(QMessageBox::No));
        }
    }

    void ohMyGodThatCannotStartKeepsThisCopy()
    {
        GuiApp app;
        app.start();
        m_startResult = false;
        // Nothing has been changed since the start, so no question comes first. With no new copy
        // running, this one must stay, or the user would be left with none.
        test::item(app.s(), "mnuOh_my_god")->trigger();
        QVERIFY(!m_ended);
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
    }

    void closingByTheFrameEndsWithoutWriting()
    {
        GuiApp app;
        app.start();
        // A close from code is no frame close.
        app.s().frmCube->close();
        QVERIFY(!m_ended);
        app.s().frmCube->show();

        // Qt marks an event from the window system as spontaneous, and that is how a close box
        // differs from close() in code. A QCloseEvent made here lacks the mark, so the test helper
        // sets it.
        QCloseEvent frameClose;
        QSpontaneKeyEvent::setSpontaneous(&frameClose);
        QCoreApplication::instance()->notify(app.s().frmCube, &frameClose);   // keeps it spontaneous
        QCOMPARE(m_ended, std::optional<int>(0));
        // Closing by the frame ends with status 0 as Quit does, but leaves the working folder
        // without files.
        QVERIFY(QDir(app.workDir()).entryList(QDir::Files).isEmpty());
    }

    // --- Help

    // Both read-me files name every menu and menu item by its caption, so a
    // new item cannot come without its description.
    void readmesNameEveryMenuItem()
    {
        GuiApp app;
        app.start();
        QStringList captions;
        // A std::function, so that the lambda can call itself for submenus. The caption of a
        // submenu is collected as well as those of its items.
        std::function<void(const QMenu *)> walk = [&](const QMenu *menu) {
            for (const QAction *a : menu->actions()) {
                if (a->isSeparator() || a->text().isEmpty())
                    continue;
                // The "&" marks the shortcut letter and isn't part of the caption in the read-me
                // files: "&Speed" is looked up as "Speed".
                captions << QString(a->text()).remove(QLatin1Char('&'));
                if (a->menu())
                    walk(a->menu());
            }
        };
        for (const QAction *top : app.s().frmCube->menuBar()->actions()) {
            captions << QString(top->text()).remove(QLatin1Char('&'));
            if (top->menu())
                walk(top->menu());
        }
        // Guards the walk itself. If it collected too little, the search for missing captions
        // below would pass without having tested much.
        for (const char *required : {"Forward", "FullSolve", "ShortestAnswer", "Speed", "Smoothing", "Language"})
            QVERIFY2(captions.contains(QLatin1String(required)), required);
        for (const char *name : {"varnex.txt", "varnex_en.txt"}) {
            // Taken from the source tree, not from the working folder of the test application,
            // which has no read-me of its own.
            const QString text = QString::fromUtf8(readFile(QStringLiteral(VARNEX_SOURCE_DIR "/data/seed/") + QLatin1String(name)));
            // Tells an unreadable file apart from one that lacks every caption, since readFile()
            // gives empty text for it.
            QVERIFY2(!text.isEmpty(), name);
            QStringList missing;
            for (const QString &caption : captions)
                if (!text.contains(caption))
                    missing << caption;
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 lacks %2").arg(QLatin1String(name), missing.join(QStringLiteral(", ")))));
        }
    }

    void readmeOpensTheGuideOfTheWorkingFolder()
    {
        GuiApp app;
        app.start();
        test::item(app.s(), "mnuReadme")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(1));
        QVERIFY(app.messages()[0].text.contains(QStringLiteral("varnex.txt")));
        QVERIFY(m_opened.isEmpty());

        // Written while the application is running: the item has to look for the file each time it
        // is triggered, not once at the start.
        app.writeWorkFile(QStringLiteral("varnex.txt"), "guide\r\n");
        app.clearMessages();
        test::item(app.s(), "mnuReadme")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(0));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened[0].isLocalFile());
        // QFileInfo compares the files meant and not the spelling of the paths.
        QCOMPARE(QFileInfo(m_opened[0].toLocalFile()), QFileInfo(QDir(app.workDir()).filePath(QStringLiteral("varnex.txt"))));
        QVERIFY(QFileInfo(m_opened[0].toLocalFile()).isAbsolute());

        // The program's own read-me window must not exist as long as the desktop has taken the
        // file.
        QVERIFY(!app.s().files->frmReadme());
    }

    void readmeWithoutADesktopViewerShowsTheTextInOurOwnWindow()
    {
        GuiApp app;
        app.writeWorkFile(QStringLiteral("varnex.txt"), "guide\r\nsecond line\r\n");
        app.start();
        // Makes the hook report failure, which leads to the program's own window in place of an
        // error box.
        m_openResult = false;
        test::item(app.s(), "mnuReadme")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(0));
        FrmReadme *readme = app.s().files->frmReadme();
        QVERIFY(readme);
        QVERIFY(readme->isVisible());
        QCOMPARE(readme->windowTitle(), QStringLiteral("varnex.txt"));
        QVERIFY(readme->txtReadme->isReadOnly());
        // The text widget gives back LF where the file has CR LF, and the line end after the last
        // line is kept.
        QCOMPARE(readme->txtReadme->toPlainText(), QStringLiteral("guide\nsecond line\n"));

        // Closed and asked for again: the same window comes back.
        readme->close();
        test::item(app.s(), "mnuReadme")->trigger();
        // The same object, not a second window: closing has to hide it without deleting it, as the
        // pointer is used again here.
        QCOMPARE(app.s().files->frmReadme(), readme);
        QVERIFY(readme->isVisible());
    }

    void versionShowsNameNumberAndCopyright()
    {
        GuiApp app;
        app.start();
        test::item(app.s(), "mnuVersion")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(1));
        const Message &m = app.messages()[0];
        QCOMPARE(m.title, QStringLiteral("version"));
        QVERIFY(m.icon == MessageIcon::Information);
        const QStringList lines = m.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        // The number is written out here, so a change of the program's version needs a change in
        // this line too.
        QCOMPARE(lines[0], QStringLiteral("Varnex 2.00"));
        QVERIFY(lines[1].contains(QStringLiteral("Copyright")));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc code has
// to be included here, after the class.
QTEST_MAIN(TstFileCommands)
#include "tst_filecommands.moc"
