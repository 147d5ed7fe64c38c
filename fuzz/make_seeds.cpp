// Writes the seed corpus of every fuzz target with the programs' own
// writers: make_seeds FOLDER creates FOLDER/<target>/seed-N.
#include "common/recordtext.h"
#include "files/exporter.h"
#include "files/snapshot.h"
#include "notation/notationwriter.h"
#include "notation/positionstring.h"
#include "model/settings.h"
#include "protocol/protocol.h"
#include "solver/knowledge.h"
#include "solver/solvertables.h"
#include "turn/turnengine.h"
#include "solver/tablecache.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>

using namespace varnex;

namespace {

// Fills a folder with starting inputs for the fuzz targets, mostly by building a small state and
// saving what the program's writers make of it. main sets this root from its one argument before
// the first call of seed, which puts each file in a subfolder named after its target. The model
// and marks prepared at the start are used again for the problem files, so later steps depend on
// earlier ones.
QString root;

// Makes the target's folder when needed and replaces a seed of the same number. A failed or short
// write is reported on standard error, but the run goes on and the exit code stays 0.
void seed(const char *target, int n, const QByteArray &bytes)
{
    const QDir dir(QDir(root).filePath(QLatin1String(target)));
    dir.mkpath(QStringLiteral("."));
    QFile f(dir.filePath(QStringLiteral("seed-%1").arg(n)));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
}

// Puts a selector byte in front of the payload: fuzz_problem takes it modulo 3 to choose a reader,
// fuzz_recordtext as the pattern of value kinds.
QByteArray tagged(char tag, const QByteArray &bytes) { return QByteArray(1, tag) + bytes; }

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);

    auto model = std::make_unique<CubeModel>();
    TurnHistory history;
    const TurnTriple turns[] = {{1, -1, 1}, {2, 0, -1}, {3, 1, 1}};
    history.load(turns, 1);
    ViewState view;
    MarkState marks;
    // Each mark is entered twice with the same numbers: slot 1 holds 1 and 3, and facelet 3 gets
    // colour 1; slot 2 holds 11 and 161, and facelet 161 gets colour 11.
    marks.MarkSlots[1] = {1, 1, 3};
    marks.MarkSlots[2] = {1, 11, 161};
    model->POLY0[3].colour = 1;
    model->POLY0[161].colour = 11;
    SnapshotCommands commands{};
    commands.fill(true);
    const QByteArray snapshot = writeSnapshot(captureSnapshot(*model, history, view, marks, commands));
    seed("snapshot", 1, snapshot);
    seed("snapshot", 2, writeSnapshot(captureSnapshot(CubeModel(), TurnHistory(), view, MarkState(), commands)));

    RecordWriter w;
    w.string(QStringLiteral("text, with a comma")).integer(-12).real(0.1).boolean(true).endRecord();
    seed("recordtext", 1, tagged('\x1b', w.bytes()));
    // A zero pattern makes fuzz_recordtext read strings throughout; cutting at 2000 bytes can end
    // the text in the middle of a value.
    seed("recordtext", 2, tagged('\x00', snapshot.left(2000)));

    seed("settings", 1, writeSettings(defaultSettings()));

    auto kb = std::make_unique<KnowledgeBase>();
    KnowledgeKey key{};
    key[0] = 1;
    key[3] = 1;
    key[54] = 2;
    kb->store(key, std::vector<TurnTriple>{{1, -1, 1}, {2, 0, -1}});
    key[0] = 2;
    kb->store(key, std::vector<TurnTriple>{{3, 1, 1}});
    seed("knowledge", 1, kb->save());

    seed("import", 1, "R U' F2 B'2 L D");
    seed("import", 2, "F");

    // The literals are joined at compile time, so VARNEX_SOURCE_DIR must itself be a string
    // literal. If the template cannot be opened, this seed is left out without a message.
    QFile templateFile(QStringLiteral(VARNEX_SOURCE_DIR "/data/seed/$vcube.$$$"));
    if (templateFile.open(QIODevice::ReadOnly))
        seed("export", 1, tagged('\x05', templateFile.readAll()));
    seed("export", 2, tagged('\x02', "\"a, b\"\r\nBEGIN, 2\r\n$ list\r\nEND\r\n"));

    FaceletTable solveTarget{};
    buildSolveTarget(model->POLY0, solveTarget);
    MarkTable markTable{};
    int markCount = 0;
    buildMarkTarget(model->POLY0, marks, markTable, markCount);
    // Tags 0, 1 and 2 lead fuzz_problem to its start, target and mark cases in turn.
    seed("problem", 1, tagged('\x00', startStateFileBytes(SolveDepthMax, model->SolveFacelets)));
    seed("problem", 2, tagged('\x01', targetFileBytes(solveTarget)));
    seed("problem", 3, tagged('\x02', markFileBytes(MarkDepthMax, markCount, markTable)));

    Answer answer;
    answer.mode = QLatin1Char('M');
    answer.count = 3;
    // Path entries count from 1, so a count of 3 covers indexes 1 to 3.
    answer.path[1] = {1, -1, 1};
    answer.path[2] = {2, 0, -1};
    answer.path[3] = {3, 1, 1};
    seed("answer", 1, answerFileBytes(answer));
    answer.mode = QLatin1Char('S');
    answer.count = 0;
    seed("answer", 2, answerFileBytes(answer));

    const QByteArray nine = workerArguments(Variant::Nine, QLatin1Char('S'), 4).join(QChar(0)).toUtf8();
    const QByteArray eighteen = workerArguments(Variant::Eighteen, QLatin1Char('E'), 17).join(QChar(0)).toUtf8();
    seed("cmdline", 1, tagged('\x00', nine));
    seed("cmdline", 2, tagged('\x01', eighteen));
    // Notation and positions by their writers: a sequence with every kind
    // of layer, as written in full and with outer turns only.
    const std::vector<TurnTriple> sequence = {{1, 1, -1}, {2, 0, 1},  {3, -1, 1}, {3, 0, 1}, {3, 1, 1},
                                              {1, -1, 1}, {1, -1, 1}, {2, 1, -1}, {2, 0, -1}, {1, 0, 1}};
    seed("notation", 1, writeNotation(sequence).toUtf8());
    seed("notation", 2, writeNotation(sequence, NotationWriteOptions{true}).toUtf8());
    seed("notation", 3, "(R U R' U')3 // sexy move\nx2, Rw2 u' M2 E S'");
    // Played on a fresh cube, because the first model has two facelets repainted.
    auto turned = std::make_unique<CubeModel>();
    for (const TurnTriple &t : sequence)
        rotationset(*turned, t.axis, t.layer, t.direction, 90);
    seed("position", 1, writePositionString(turned->POLY0).toUtf8());
    seed("position", 2, writePositionString(CubeModel().POLY0).toUtf8());
    QString painted = writePositionString(turned->POLY0);
    // fuzz_position takes '.' as unknown, so checkFacelets gets five facelets to work out.
    for (int i : {0, 1, 7, 19, 30})
        painted[i] = u'.';
    seed("position", 3, painted.toUtf8());
    // A table file written by the program's own writer.
    {
        // The table writer works in the cache folder, so that is pointed at a scratch folder for
        // the moment and the finished file is read back as the seed.
        const QString folder = QDir(root).filePath(QStringLiteral("tableheader-work"));
        setTableCacheFolder(folder);
        std::vector<uint8_t> tables(64, 7);
        if (writeTableFile(QStringLiteral("seed.tables"), 1, {{tables.data(), tables.size()}})) {
            QFile f(QDir(folder).filePath(QStringLiteral("seed.tables")));
            if (f.open(QIODevice::ReadOnly))
                seed("tableheader", 1, f.readAll());
        }
        // Done even when the write failed, so that the scratch folder does not stay among the
        // seeds; the file read above is already closed by the end of its scope.
        QDir(folder).removeRecursively();
        setTableCacheFolder(QString());
    }
    return 0;
}
