/*
 * Numbers the workers' branches, builds the argument lists and turns the facelet, mark and answer
 * tables into file bytes and back. Each writer fixes a field order that its reader follows value
 * by value. The readers work through a Values object that keeps the first problem; later steps
 * test ok(), and finish() turns the outcome into a result or an error text. Table rows and path
 * columns count from 1, so index 0 is neither written nor filled.
 */
#include "protocol/protocol.h"

#include "common/paths.h"
#include "common/recordtext.h"
#include "model/arrangement.h"

#include <QDir>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace varnex {

QString workerAnswerFileName(int n)
{
    return QStringLiteral("###_cube_solut_%1.csv").arg(n);
}

QString workerMarkerName(int n)
{
    return QStringLiteral("%%%_cube_solut_%1").arg(n);
}

QString workerProgramName(Variant v)
{
    return v == Variant::Eighteen ? QStringLiteral("varnex_mtx2") : QStringLiteral("varnex_mt");
}

QString managerProgramName(Variant v)
{
    return v == Variant::Eighteen ? QStringLiteral("varnex_mgx2") : QStringLiteral("varnex_mg");
}

WorkerBranch workerBranch(Variant v, int n)
{
    // A number out of range gives the default branch, whose axis 0 belongs to no worker.
    if (n < 1 || n > workerCount(v))
        return {};
    // Counted from 0, the 18-way number splits into blocks of 6 per axis, pairs per layer and the
    // flag. Worker 10 has i = 9: axis 9 / 6 + 1 = 2, layer (9 / 2) % 3 - 1 = 0, flag 9 % 2 = 1.
    const int i = n - 1;
    if (v == Variant::Eighteen)
        return {i / 6 + 1, (i / 2) % 3 - 1, i % 2};
    // Here each axis has a block of 3: worker 6 has i = 5, hence axis 2 and layer 1.
    return {i / 3 + 1, i % 3 - 1, -1};
}

int workerNumber(Variant v, const WorkerBranch &b)
{
    // The inverse of workerBranch: axis 2, layer 0, flag 1 gives 6 + 2 + 1 + 1 = 10. The branch is
    // not checked, so it must be a valid one.
    if (v == Variant::Eighteen)
        return 6 * (b.axis - 1) + 2 * (b.layer + 1) + b.flag + 1;
    return 3 * (b.axis - 1) + (b.layer + 1) + 1;
}

bool isModeLetter(const QString &text)
{
    return text == QLatin1String("S") || text == QLatin1String("M") || text == QLatin1String("E");
}

int maxTurnCount(QChar mode)
{
    return mode == QLatin1Char('S') ? SolveDepthMax : MarkDepthMax;
}

QStringList workerArguments(Variant v, QChar mode, int n)
{
    const WorkerBranch b = workerBranch(v, n);
    QStringList args{QString(mode), QString::number(n), QString::number(b.axis), QString::number(b.layer)};
    // The number of items must agree with workerItemCount. Worker 10 of the 18-way variant in mode
    // S gets S, 10, 2, 0, 1.
    if (v == Variant::Eighteen)
        args << QString::number(b.flag);
    return args;
}

QStringList managerArguments(QChar mode)
{
    return {QString(mode)};
}

QStringList brondelArguments(Variant v)
{
    return {workerProgramName(v)};
}

std::optional<std::vector<QString>> IT_split(int n, const QString &text, const QString &separator)
{
    if (n <= 0 || text.isEmpty() || separator.isEmpty())
        return std::nullopt;
    std::vector<QString> items(n + 1);
    // The added separator closes the last item, so the end of the text needs no special case.
    const QString extended = text + separator;
    const qsizetype step = separator.size();
    int index = 1;
    QString current;
    for (qsizetype pos = 0; pos < extended.size(); pos += step) {
        const QStringView piece = QStringView(extended).mid(pos, step);
        if (piece != separator) {
            current += piece;
            continue;
        }
        if (current.isEmpty())
            continue;   // runs of separators, and leading ones, separate nothing
        // index is the next free slot and reaches n + 1 exactly when n items are stored. With n =
        // 2 and a blank as separator, " S  4 1" gives "S" and "4", and the loop ends before the 1.
        items[index++] = current;
        current.clear();
        if (index == n + 1)
            break;      // further items are ignored
    }
    if (index != n + 1)
        return std::nullopt;
    return items;
}

std::optional<int16_t> leadingNumber(const QString &text)
{
    const std::string s = text.toStdString();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    // Moves the digits from position k on to `out`; true when there was one.
    const auto takeDigits = [&s](size_t &k, std::string &out) {
        const size_t first = k;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])))
            out += s[k++];
        return k > first;
    };
    // Only the characters gathered here reach strtod, so its other forms, such as hexadecimal or
    // "inf", are not recognised: "0x10" and "inf" both give 0.
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    bool digits = takeDigits(i, number);
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        // Digits on one side of the point are enough: "5." and ".5" are numbers, a lone "." is
        // not.
        digits |= takeDigits(i, number);
    }
    if (!digits)
        return int16_t(0);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is read ahead through j and added only if it has digits, so "3e+" still
        // reads as 3.
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        if (takeDigits(j, exponent))
            number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // A huge exponent such as in "1e999" overflows to infinity and is refused here.
    if (!std::isfinite(value))
        return std::nullopt;
    // The default rounding mode rounds halves to even.
    const int saved = std::fegetround();
    // nearbyint follows the mode in force, so the mode is set for this one call and then restored:
    // 2.5 becomes 2, 3.5 becomes 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    // The range is tested after rounding and before the cast, which is undefined for a value that
    // does not fit. 32767.4 passes as 32767, while 32767.5 rounds to 32768 and is refused.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return int16_t(rounded);
}

// ---- writers ------------------------------------------------------------

namespace {

void writeFaceletRows(RecordWriter &w, const FaceletTable &rows)
{
    for (int k = 1; k <= FaceletCount; ++k)
        w.integer(rows[k].x).integer(rows[k].y).integer(rows[k].z).integer(rows[k].dir).endRecord();
}

} // namespace

QByteArray startStateFileBytes(int depthMax, const FaceletTable &start)
{
    RecordWriter w;
    w.integer(depthMax).integer(FaceletCount).endRecord();
    writeFaceletRows(w, start);
    return w.bytes();
}

QByteArray targetFileBytes(const FaceletTable &target)
{
    RecordWriter w;
    w.integer(FaceletCount).endRecord();
    writeFaceletRows(w, target);
    return w.bytes();
}

QByteArray markFileBytes(int depthMax, int markCount, const MarkTable &marks)
{
    RecordWriter w;
    w.integer(depthMax).integer(FaceletCount).integer(markCount).endRecord();
    for (int k = 1; k <= FaceletCount; ++k) {
        const MarkRow &r = marks[k];
        w.integer(r.code).integer(r.x).integer(r.y).integer(r.z).integer(r.dir).integer(r.colour).endRecord();
    }
    return w.bytes();
}

QByteArray answerFileBytes(const Answer &answer)
{
    RecordWriter w;
    w.string(QString(answer.mode)).integer(answer.count).endRecord();
    // The count must match the filled columns of path; with 0 the file holds the header record
    // alone.
    for (int i = 1; i <= answer.count; ++i) {
        const TurnTriple &t = answer.path[i];
        w.integer(t.axis).integer(t.layer).integer(t.direction).endRecord();
    }
    return w.bytes();
}

// ---- readers ------------------------------------------------------------

namespace {

// Supplies the wording for problems found by the base reader, for example "turn 1: axis is 4,
// outside 1..3".
QString protocolProblem(ValueProblem problem, const QString &what, long long value, long long low, long long high)
{
    switch (problem) {
    case ValueProblem::OutOfRange:
        return QStringLiteral("%1 is %2, outside %3..%4").arg(what).arg(value).arg(low).arg(high);
    case ValueProblem::Missing:
        return QStringLiteral("%1 is missing").arg(what);
    default:
        return QStringLiteral("%1 is missing or not a number").arg(what);
    }
}

// Reads values in order and remembers the first problem met; a value asked
// for after the last one is missing.
class Values : public CheckedRecordReader {
public:
    explicit Values(const QByteArray &data) : CheckedRecordReader(data, protocolProblem, false) {}

    std::optional<int> integer(const QString &what, int low, int high)
    {
        const auto v = CheckedRecordReader::integer(what, low, high);
        if (!v)
            return std::nullopt;
        // The bounds are ints, so a value within them survives the narrowing.
        return int(*v);
    }
};

// The last step of every reader: a partly filled value is not handed out once a problem was
// recorded. On success *error is left as it was, and error may be null.
template <typename T>
std::optional<T> finish(Values &v, T value, QString *error)
{
    if (!v.ok()) {
        if (error)
            *error = v.problem();
        return std::nullopt;
    }
    return value;
}

// The place of a row: x, y, z and the face direction.
std::optional<Facelet> readPlace(Values &v, const QString &row)
{
    const auto x = v.integer(row + QStringLiteral("x"), -1, 1);
    const auto y = v.integer(row + QStringLiteral("y"), -1, 1);
    const auto z = v.integer(row + QStringLiteral("z"), -1, 1);
    const auto d = v.integer(row + QStringLiteral("face direction"), 1, 6);
    // The optionals may be dereferenced only after this test, which covers all four reads at once.
    if (!v.ok())
        return std::nullopt;
    return Facelet{int16_t(*x), int16_t(*y), int16_t(*z), int16_t(*d)};
}

bool readFaceletRows(Values &v, FaceletTable &rows)
{
    for (int k = 1; k <= FaceletCount && v.ok(); ++k)
        if (const auto place = readPlace(v, QStringLiteral("row %1: ").arg(k)))
            rows[k] = *place;
    return v.ok();
}

// The searches rely on the rows being one arrangement: 54 different outer
// places, each with its own face direction.
void checkArrangement(Values &v, const FaceletTable &rows)
{
    // After a failed read the remaining rows are still zero, so judging them would say nothing
    // about the file.
    if (!v.ok())
        return;
    // The span skips the unused index 0 and covers rows 1..54.
    const QString problem = faceletArrangementProblem(std::span<const Facelet>(rows.data() + 1, FaceletCount));
    if (!problem.isEmpty())
        v.fail(problem);
}

void readRowCount(Values &v)
{
    // The range admits counts other than 54, so that a wrong one gets the message below, which
    // names the expected number.
    const auto r = v.integer(QStringLiteral("row count"), 0, 32767);
    if (r && *r != FaceletCount)
        v.fail(QStringLiteral("row count is %1, not %2").arg(*r).arg(FaceletCount));
}

// A depth bound of at least `lowest` (it only sizes the tables; the search
// itself stops at its own), then the row count.
void readBoundAndRowCount(Values &v, int lowest, int &depthMax)
{
    if (const auto d = v.integer(QStringLiteral("depth bound"), lowest, 32767))
        depthMax = *d;
    readRowCount(v);
}

} // namespace

std::optional<StartStateFile> readStartStateFile(const QByteArray &data, QString *error)
{
    Values v(data);
    StartStateFile f;
    // These calls must keep the field order of startStateFileBytes, since the values are taken one
    // after another.
    readBoundAndRowCount(v, SolveDepthMax, f.depthMax);
    readFaceletRows(v, f.rows);
    checkArrangement(v, f.rows);
    return finish(v, f, error);
}

std::optional<FaceletTable> readTargetFile(const QByteArray &data, QString *error)
{
    Values v(data);
    FaceletTable rows{};
    readRowCount(v);
    readFaceletRows(v, rows);
    checkArrangement(v, rows);
    return finish(v, rows, error);
}

std::optional<MarkFile> readMarkFile(const QByteArray &data, QString *error)
{
    Values v(data);
    MarkFile f;
    readBoundAndRowCount(v, MarkDepthMax, f.depthMax);
    // Move and Exchange need the first and the second mark.
    if (const auto m = v.integer(QStringLiteral("mark count"), 2, FaceletCount))
        f.markCount = *m;
    for (int k = 1; k <= FaceletCount && v.ok(); ++k) {
        const QString row = QStringLiteral("row %1: ").arg(k);
        const auto code = v.integer(row + QStringLiteral("position code"), 1, PolygonCount);
        const auto place = readPlace(v, row);
        const auto c = v.integer(row + QStringLiteral("colour code"), 0, 15);
        // One test after the last read covers code, place and colour together.
        if (v.ok())
            f.rows[k] = MarkRow{int16_t(*code), place->x, place->y, place->z, place->dir, int16_t(*c)};
    }
    if (v.ok()) {
        // The arrangement check works on facelets, so the places are copied out without code and
        // colour.
        FaceletTable places{};
        for (int k = 1; k <= FaceletCount; ++k) {
            const MarkRow &r = f.rows[k];
            places[k] = Facelet{r.x, r.y, r.z, r.dir};
        }
        checkArrangement(v, places);
    }
    // Attribute 0 is the code of the row's own place.
    for (int k = 1; k <= FaceletCount && v.ok(); ++k) {
        const MarkRow &r = f.rows[k];
        // Each cubie index owns six codes, one per face direction 1..6: index 2 with direction 3
        // gives 2 * 6 + 3 = 15.
        const int code = cubieIndex(r.x, r.y, r.z) * 6 + r.dir;
        if (r.code != code)
            v.fail(QStringLiteral("row %1: position code is %2, not %3, the code of its place").arg(k).arg(r.code).arg(code));
    }
    return finish(v, f, error);
}

std::optional<Answer> readAnswerFile(const QByteArray &data, QString *error)
{
    Values v(data);
    Answer a;
    if (const auto mode = v.string(QStringLiteral("mode letter"))) {
        // Only one-letter texts pass this test, so at(0) is the whole text.
        if (isModeLetter(*mode))
            a.mode = mode->at(0);
        else
            v.fail(QStringLiteral("mode letter \"%1\" is none of S, M, E").arg(*mode));
    }
    if (v.ok()) {
        // The mode has to be known first because it sets the limit, 7 turns for S and 11 for M and
        // E. The count is thus bounded before the loop below uses it to index path.
        if (const auto c = v.integer(QStringLiteral("turn count"), 0, maxTurnCount(a.mode)))
            a.count = *c;
    }
    for (int i = 1; i <= a.count && v.ok(); ++i) {
        const QString turn = QStringLiteral("turn %1: ").arg(i);
        const auto axis = v.integer(turn + QStringLiteral("axis"), 1, 3);
        const auto layer = v.integer(turn + QStringLiteral("layer"), -1, 1);
        const auto dir = v.integer(turn + QStringLiteral("direction"), -1, 1);
        // The range -1..1 lets 0 through, which is no direction, so it is refused separately.
        if (dir && *dir == 0)
            v.fail(turn + QStringLiteral("direction is 0"));
        if (v.ok())
            a.path[i] = TurnTriple{int16_t(*axis), int16_t(*layer), int16_t(*dir)};
    }
    return finish(v, a, error);
}

// ---- clean-up -----------------------------------------------------------

QStringList managerCleanupNames(int k)
{
    QStringList names;
    // deleteQuietly works in list order, so each marker goes before its answer and does not
    // announce a file already deleted.
    for (int i = 1; i <= k; ++i)
        names << workerMarkerName(i) << workerAnswerFileName(i);
    // The final marker and answer are left out, as the main program has still to read them;
    // answerCleanupNames includes them.
    names << QLatin1String(MarkFileName) << QLatin1String(StartStateFileName) << QLatin1String(TargetFileName);
    return names;
}

QStringList answerCleanupNames(int k)
{
    QStringList names;
    for (int i = 1; i <= k; ++i)
        names << workerMarkerName(i) << workerAnswerFileName(i);
    names << QLatin1String(FinalMarkerName) << QLatin1String(FinalAnswerFileName) << QLatin1String(MarkFileName)
          << QLatin1String(StartStateFileName) << QLatin1String(TargetFileName);
    return names;
}

void deleteQuietly(const QString &folder, const QStringList &names)
{
    for (const QString &name : names)
        removeFileQuietly(protocolPath(folder, name));
}

int pollIntervalMs()
{
    bool ok = false;
    const int hook = qEnvironmentVariableIntValue("VARNEX_TEST_POLL_MS", &ok);
    // An unset variable, a text that is no number, zero and negative values all lead to 5000.
    return ok && hook > 0 ? hook : 5000;
}

QString protocolPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

} // namespace varnex
