// Save and Restore through the menu: the snapshot file in the temporary
// folder, damaged files, and the guard of a running turn.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/paths.h"
#include "files/snapshot.h"
#include "ui/history/historycommands.h"
#include "ui/turn/turncontroller.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// GuiApp points TEMP at this folder, so Save, Restore and the tests all mean the same file.
QString snapshotPath(GuiApp &app)
{
    return QDir(app.tempDir()).filePath(QLatin1String(SnapshotFileName));
}

// Reads the enabled states from the menu itself, so a fingerprint also notices a command left in
// the wrong state. The values are positional: their order must follow the members of
// SnapshotCommands.
SnapshotCommands menuCommands(Session &s)
{
    return {false,
            test::item(s, "mnuShuffle")->isEnabled(),
            test::item(s, "mnuBackward")->isEnabled(),
            test::item(s, "mnuReturn")->isEnabled(),
            test::item(s, "mnuSolution")->isEnabled(),
            test::item(s, "mnuSolve")->isEnabled(),
            test::item(s, "mnuMove")->isEnabled(),
            test::item(s, "mnuExchange")->isEnabled()};
}

// Everything Restore may touch, as one comparable text.
QByteArray fingerprint(GuiApp &app)
{
    Session &s = app.s();
    // Uses the file's own writer, so a difference that the file can express also shows in the
    // comparison. The step label and LocalAxes are added after it, as they show whether the window
    // follows the data.
    QByteArray out = writeSnapshot(captureSnapshot(s.model, s.history, s.view, s.marks, menuCommands(s)));
    out += test::find<QLabel>(s, "lblStep")->text().toUtf8();
    // Rows and columns count from 1. With 17 significant digits the text of a double is exact, so
    // equal text means equal values.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            out += ',' + QByteArray::number(s.view.LocalAxes[r][c], 'g', 17);
    return out;
}

// Marks facelet polygon p through slot m, as the picks do.
void markFacelet(Session &s, int m, int p)
{
    // Writes the slot and the polygon directly and leaves the menu alone, so a test that needs
    // Move and Exchange enabled has to do that itself. The polygon takes the colour its slot
    // already carries.
    s.marks.MarkSlots[m].inUse = 1;
    s.marks.MarkSlots[m].polygon = int16_t(p);
    s.model.POLY0[p].colour = s.marks.MarkSlots[m].colour;
}

void writeFile(const QString &path, const QByteArray &data)
{
    // Truncating matters because the cases differ in length: the rest of a longer file would
    // otherwise follow a shorter one. The file is closed on return, before Restore reads it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The record text with value `index` of line `line` (0-based) replaced.
QByteArray withValue(const QByteArray &text, int line, int index, const QByteArray &value)
{
    // Splitting at the line feed leaves the carriage return on each line. It is cut off before the
    // values are separated and put back afterwards, so replacing the last value of a line does not
    // lose it.
    QList<QByteArray> lines = text.split('\n');
    QList<QByteArray> values = lines[line].chopped(1).split(',');
    values[index] = value;
    lines[line] = values.join(',') + '\r';
    return lines.join('\n');
}

// Cuts after whole records: the final line feed is put back, so a file cut to 444 of its 445 lines
// lacks just the last record and is not broken inside a line.
QByteArray firstLines(const QByteArray &text, int count)
{
    return text.split('\n').mid(0, count).join('\n') + '\n';
}

} // namespace

// The tests compare a fingerprint taken before an action with one taken after it. Each makes the
// live state differ from the file or from the start first where a wrong result could otherwise
// look right.
class TstSnapshot : public QObject {
    Q_OBJECT

private slots:
    void saveAndRestoreBringBackTurnsViewMarksAndCommands()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();

        // One turn on each axis, each on another layer. Each must have come to rest before the
        // next is asked for.
        for (const TurnTriple &t : {TurnTriple{1, 1, -1}, TurnTriple{2, 0, 1}, TurnTriple{3, -1, -1}}) {
            QVERIFY(s.turns->makeUserTurn(t));
            QVERIFY(test::settle());
        }
        for (int i = 0; i < 7; ++i)
            app.typeOnPic3D('z');
        markFacelet(s, 1, 3);
        markFacelet(s, 2, 161);
        // The marks above were written past the commands, so these two are enabled by hand. They
        // are part of what is saved and must come back with it.
        s.doc.setCommandEnabled(Command::Move, true);
        s.doc.setCommandEnabled(Command::Exchange, true);
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("3"));

        test::item(s, "mnuSave")->trigger();
        QVERIFY(QFile::exists(snapshotPath(app)));
        const QByteArray saved = fingerprint(app);
        // Copied now, because the keys typed below change the view.
        const Matrix savedView = s.view.ViewAxes;

        // Change every part: another turn, the view back home, marks cleared.
        QVERIFY(s.turns->makeUserTurn(TurnTriple{2, 1, 1}));
        QVERIFY(test::settle());
        app.typeOnPic3D('5');
        app.typeOnPic3D('*');
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());
        // Makes sure that there is something to restore; without a difference the comparison after
        // Restore would prove nothing.
        QVERIFY(fingerprint(app) != saved);

        test::item(s, "mnuRestore")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(0));
        QCOMPARE(fingerprint(app), saved);
        // Restore sets LocalAxes from the saved ViewAxes as well, so the two must agree
        // afterwards.
        QCOMPARE(s.view.LocalAxes, savedView);
        QVERIFY(test::item(s, "mnuMove")->isEnabled());
        QVERIFY(test::item(s, "mnuExchange")->isEnabled());
        QCOMPARE(s.model.POLY0[3].colour, int16_t(1));
        QCOMPARE(s.model.POLY0[161].colour, int16_t(11));
        // The axis lines follow the restored view.
        const double c = s.view.ViewCenter;
        // The line ends at nine tenths of the half width from the centre. An axis pointing fully
        // to the right, with x = 1, ends at 1.9 c. The y part is subtracted because y grows
        // downwards on the screen.
        QCOMPARE(test::find<LineControl>(s, "linAxis0")->x2(), c + savedView[1][1] * 0.9 * c);
        QCOMPARE(test::find<LineControl>(s, "linAxis0")->y2(), c - savedView[2][1] * 0.9 * c);
    }

    void returnAfterRestoreStopsAtTheRestoredFloor()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();

        // Two set-up turns under the floor, then two user turns.
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 1, -1}));
        QVERIFY(test::settle());
        QVERIFY(s.turns->makeUserTurn(TurnTriple{3, 0, 1}));
        QVERIFY(test::settle());
        // The two turns made first become the set-up part.
        const std::vector<TurnTriple> made(s.history.MoveHistory.begin() + 1, s.history.MoveHistory.begin() + 3);
        QVERIFY(s.doc.loadHistory(made, 2));
        // The state with both set-up turns made and no user turn yet, kept as a copy to compare
        // with after Return.
        const PolygonTable setUp = s.model.POLY0;
        QVERIFY(s.turns->makeUserTurn(TurnTriple{2, -1, 1}));
        QVERIFY(test::settle());
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 0, -1}));
        QVERIFY(test::settle());
        test::item(s, "mnuSave")->trigger();

        // A fifth turn that is not in the file: Restore has to drop it and bring the count back to
        // 4.
        QVERIFY(s.turns->makeUserTurn(TurnTriple{3, 1, 1}));
        QVERIFY(test::settle());
        test::item(s, "mnuRestore")->trigger();
        QCOMPARE(s.history.HistoryCount, int16_t(4));
        QCOMPARE(s.history.HistoryFloor, int16_t(2));
        // The label counts the turns above the floor: 4 - 2 = 2.
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("2"));

        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        // Return takes back the two user turns and stops at the floor, so the rows of the set-up
        // stay in the history.
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        // The puzzle is back in the set-up state, not at home (the polygons'
        // positions and directions; the geometry carries rounding).
        for (int p = 1; p <= PolygonCount; ++p) {
            const PolygonRow &a = s.model.POLY0[p], &b = setUp[p];
            QVERIFY2(a.x == b.x && a.y == b.y && a.z == b.z && a.dir == b.dir && a.colour == b.colour,
                     qPrintable(QString::number(p)));
        }
        // Checks that the set-up state differs from a new cube. If it did not, the loop above
        // would also pass for a Return that ran past the floor to the start.
        QVERIFY(setUp[3].x != CubeModel().POLY0[3].x || setUp[3].dir != CubeModel().POLY0[3].dir
                || setUp[161].dir != CubeModel().POLY0[161].dir);
    }

    void restoreWithoutFileSaysSoAndChangesNothing()
    {
        GuiApp app;
        app.start();
        // Takes the cube away from its start, so a Restore that merely reset it would change the
        // fingerprint.
        QVERIFY(app.s().turns->makeUserTurn(TurnTriple{1, 1, -1}));
        QVERIFY(test::settle());
        const QByteArray before = fingerprint(app);
        test::item(app.s(), "mnuRestore")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].text, QStringLiteral("saved file does not exist"));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
        QVERIFY(app.messages()[0].icon == MessageIcon::Critical);
        QCOMPARE(fingerprint(app), before);
    }

    void damagedFilesAreRefusedAndChangeNothing()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();

        // The file holds a state unlike the live one: two turns above a floor
        // of one, a mark, a turned view and other command states.
        Snapshot other = captureSnapshot(s.model, s.history, s.view, s.marks, {false, true, true, true});
        const TurnTriple rows[] = {{1, 1, -1}, {2, 0, 1}};
        other.history.load(rows, 1);
        other.POLY0[3].colour = 1;
        other.marks[1] = {1, 1, 3};
        // A proper rotation about the third axis: 0.6² + 0.8² = 1, and the two columns are at
        // right angles, as 0.6 · (-0.8) + 0.8 · 0.6 = 0.
        other.ViewAxes[1][1] = 0.6;
        other.ViewAxes[2][1] = 0.8;
        other.ViewAxes[1][2] = -0.8;
        other.ViewAxes[2][2] = 0.6;
        const QByteArray good = writeSnapshot(other);
        // Lines: vertices 0..215, polygons 216..377, header 378, history
        // 379..380, view 381..383, marks 384..437, booleans 438..444.
        QCOMPARE(good.count('\n'), 445);

        struct Case {
            const char *name;
            QByteArray data;
        };
        const Case cases[] = {
            {"empty file", QByteArray()},
            {"cut inside the vertices", firstLines(good, 100)},
            {"last boolean missing", firstLines(good, 444)},
            {"coordinate not a number", withValue(good, 0, 1, "abc")},
            {"coordinate NaN", withValue(good, 4, 2, "nan")},
            {"coordinate infinite", withValue(good, 4, 3, "inf")},
            {"three corners", withValue(good, 216, 0, "3")},
            {"vertex reference 216", withValue(good, 217, 1, "216")},
            {"vertex reference -1", withValue(good, 217, 4, "-1")},
            {"home face direction 7", withValue(good, 218, 5, "7")},
            {"colour 16", withValue(good, 218, 6, "16")},
            {"colour -1", withValue(good, 218, 6, "-1")},
            {"position 2", withValue(good, 218, 7, "2")},
            {"face direction 0", withValue(good, 218, 10, "0")},
            {"home colour 16", withValue(good, 218, 11, "16")},
            {"a facelet lost", withValue(good, 218, 11, "8")},
            {"polygon value not an integer", withValue(good, 220, 8, "0.5")},
            {"polygon value beyond 16 bits", withValue(good, 220, 8, "70000")},
            {"history above 500", withValue(good, 378, 0, "501")},
            {"history below 0", withValue(good, 378, 0, "-1")},
            {"floor above the count", withValue(good, 378, 1, "3")},
            {"floor below 0", withValue(good, 378, 1, "-1")},
            {"count larger than the rows", withValue(good, 378, 0, "3")},
            {"axis 4", withValue(good, 379, 0, "4")},
            {"axis 0", withValue(good, 379, 0, "0")},
            {"layer 2", withValue(good, 379, 1, "2")},
            {"direction 0", withValue(good, 380, 2, "0")},
            {"direction 2", withValue(good, 380, 2, "2")},
            {"view value not a number", withValue(good, 382, 1, "x")},
            {"mark in use on an inner face", withValue(good, 384, 2, "1")},
            {"mark in use on no polygon", withValue(good, 384, 2, "0")},
            {"mark polygon 163", withValue(good, 385, 2, "163")},
            {"mark in-use flag 2", withValue(good, 385, 0, "2")},
            {"mark colour 16", withValue(good, 385, 1, "16")},
            {"boolean written as 1", withValue(good, 438, 0, "1")},
            {"boolean misspelt", withValue(good, 444, 0, "#TRUE")},
            {"data after the last record", good + "#TRUE#\r\n"},
        };

        // Gives the live session a state of its own, unlike both the start and the file, so
        // neither a reset nor a partly applied file can go unnoticed.
        QVERIFY(s.turns->makeUserTurn(TurnTriple{3, 1, 1}));
        QVERIFY(test::settle());
        const QByteArray before = fingerprint(app);
        for (const Case &c : cases) {
            writeFile(snapshotPath(app), c.data);
            app.clearMessages();
            test::item(s, "mnuRestore")->trigger();
            QVERIFY2(app.messages().size() == 1, c.name);
            const Message &m = app.messages()[0];
            QVERIFY2(m.title == QStringLiteral("error") && m.icon == MessageIcon::Critical, c.name);
            QVERIFY2(m.text.startsWith(QStringLiteral("saved file is damaged")), c.name);
            QVERIFY2(fingerprint(app) == before, c.name);
        }

        // The undamaged file itself restores.
        writeFile(snapshotPath(app), good);
        app.clearMessages();
        test::item(s, "mnuRestore")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(0));
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("1"));
        QCOMPARE(s.view.ViewAxes[2][1], 0.8);
        QVERIFY(test::item(s, "mnuReturn")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolve")->isEnabled());
    }

    void saveAndRestoreDuringATurnDoNothing()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::find<QTimer>(s, "tmrRotation")->start();
        test::item(s, "mnuSave")->trigger();
        test::find<QTimer>(s, "tmrRotation")->stop();
        QVERIFY(!QFile::exists(snapshotPath(app)));

        // With the timer stopped, Save works. Restore now has a file to find, and the turn made
        // next sets the live state apart from it, so a Restore that got through would change the
        // fingerprint.
        test::item(s, "mnuSave")->trigger();
        QVERIFY(QFile::exists(snapshotPath(app)));
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, -1, 1}));
        QVERIFY(test::settle());
        const QByteArray before = fingerprint(app);
        test::find<QTimer>(s, "tmrRotation")->start();
        test::item(s, "mnuRestore")->trigger();
        test::find<QTimer>(s, "tmrRotation")->stop();
        QCOMPARE(fingerprint(app), before);
        // This guard is silent; it gives no message.
        QCOMPARE(app.messages().size(), std::size_t(0));
    }

    void saveIntoAnUnwritableFolderSaysSo()
    {
        GuiApp app;
        app.start();
        const QByteArray missing = QDir(app.tempDir()).filePath(QStringLiteral("no/such/folder")).toLocal8Bit();
        // Set after the start, so Save has to look TEMP up when it runs. The folder's parents are
        // missing too. GuiApp puts the earlier value back when it is destroyed.
        qputenv("TEMP", missing);
        test::item(app.s(), "mnuSave")->trigger();
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
        QVERIFY(app.messages()[0].text.startsWith(QStringLiteral("cannot save")));
    }
};

QTEST_MAIN(TstSnapshot)
#include "tst_snapshot.moc"
