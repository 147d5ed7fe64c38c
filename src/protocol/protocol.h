#pragma once
// The worker protocol: everything that crosses between the main program, the
// workers and the managers. File names, the byte layout of every file, the
// command lines, the numbering of the workers and the clean-up lists.
//
// The programs share nothing but these files in the temporary folder, and
// the order in which they appear: a marker (an empty file) is created only
// after the file it announces is complete and closed, and a reader opens an
// answer only after it has seen its marker.

#include "model/cubemodel.h"
#include "solver/search.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace varnex {

// ---- file names (all in the temporary folder) -------------------------

inline constexpr const char *StartStateFileName = "###_cube_CUBET0.csv";  // Solve: start state
inline constexpr const char *TargetFileName = "###_cube_CUBET.csv";       // Solve: target
inline constexpr const char *MarkFileName = "###_cube_MEIX.csv";          // Move, Exchange
inline constexpr const char *FinalAnswerFileName = "###_cube_solut.csv";  // written by the manager
inline constexpr const char *FinalMarkerName = "%%%_cube_solut";         // announces the final answer

// "###_cube_solut_<n>.csv": the answer of worker n.
QString workerAnswerFileName(int n);
// "%%%_cube_solut_<n>": announces the answer of worker n.
QString workerMarkerName(int n);

// ---- the two variants -------------------------------------------------

// 9-way: a worker gets axis and layer and tries both directions.
// 18-way: a worker gets axis, layer and direction flag: one first turn.
enum class Variant { Nine, Eighteen };

constexpr int workerCount(Variant v) { return v == Variant::Eighteen ? 18 : 9; }
// Command-line items of a worker: mode, n, axis, layer (and the flag).
constexpr int workerItemCount(Variant v) { return v == Variant::Eighteen ? 5 : 4; }
QString workerProgramName(Variant v);   // "varnex_mt" / "varnex_mtx2"
QString managerProgramName(Variant v);  // "varnex_mg" / "varnex_mgx2"
inline constexpr const char *BrondelProgramName = "brondel";

// The first turn a worker searches. flag: -1 both directions (9-way),
// 0 direction -1, 1 direction +1 (18-way).
struct WorkerBranch {
    int axis = 0;
    int layer = 0;
    int flag = -1;
    friend bool operator==(const WorkerBranch &, const WorkerBranch &) = default;
};

// Workers are numbered with axis 1..3 outermost, then layer -1..+1, then
// (18-way) flag 0..1 innermost, n counting from 1.
WorkerBranch workerBranch(Variant v, int n);
int workerNumber(Variant v, const WorkerBranch &branch);

// ---- modes --------------------------------------------------------------

// 'S' Solve, 'M' Move, 'E' Exchange. Comparison is exact (case-sensitive).
bool isModeLetter(const QString &text);
// Longest answer a search of that mode can give: 7 for 'S', 11 otherwise.
int maxTurnCount(QChar mode);

// ---- command lines ------------------------------------------------------

// Arguments of worker n: {mode, n, axis, layer} or {mode, n, axis, layer, flag}.
QStringList workerArguments(Variant v, QChar mode, int n);
// Arguments of the manager: {mode}.
QStringList managerArguments(QChar mode);
// Argument of brondel, started by the manager: the worker program's name.
QStringList brondelArguments(Variant v);

// Splits `text` at `separator` into exactly n items (items[1..n]; index 0
// unused). Runs of separators and leading separators separate nothing;
// items beyond the n-th are ignored. Nullopt when fewer than n items exist,
// or when n <= 0, the text or the separator is empty.
std::optional<std::vector<QString>> IT_split(int n, const QString &text, const QString &separator);

// The leading decimal number of a text (blanks before it skipped; sign,
// digits, a decimal part and an exponent allowed), rounded to a 16-bit
// integer with halves to even. A text without a number gives 0. Nullopt
// when the value does not fit into 16 bits.
std::optional<int16_t> leadingNumber(const QString &text);

// ---- file layouts -------------------------------------------------------

// Start-state file: (depth bound, row count) then one row per facelet:
// x, y, z, face direction.
QByteArray startStateFileBytes(int depthMax, const FaceletTable &start);
// Target file: (row count) then the facelet rows.
QByteArray targetFileBytes(const FaceletTable &target);
// Mark file: (depth bound, row count, mark count) then one row per facelet:
// position code, x, y, z, face direction, colour code.
QByteArray markFileBytes(int depthMax, int markCount, const MarkTable &marks);

// An answer (worker or final): ("mode", count) then count turns: axis,
// layer, direction.
struct Answer {
    QChar mode;
    int count = 0;
    SolutionPathTable path{};   // columns 1..count
};
QByteArray answerFileBytes(const Answer &answer);

struct StartStateFile {
    int depthMax = 0;
    FaceletTable rows{};
};
struct MarkFile {
    int depthMax = 0;
    int markCount = 0;
    MarkTable rows{};
};

// The readers check everything the searches rely on: the row count is 54,
// the depth bound is at least the search's own, every value is in range.
// On failure they return nullopt and say why in *error.
std::optional<StartStateFile> readStartStateFile(const QByteArray &data, QString *error = nullptr);
std::optional<FaceletTable> readTargetFile(const QByteArray &data, QString *error = nullptr);
std::optional<MarkFile> readMarkFile(const QByteArray &data, QString *error = nullptr);
std::optional<Answer> readAnswerFile(const QByteArray &data, QString *error = nullptr);

// ---- clean-up -----------------------------------------------------------

// What the manager deletes when it ends: marker and answer of workers 1..k,
// then the mark, start-state and target files.
QStringList managerCleanupNames(int k);
// What the main program deletes after reading the final answer: marker and
// answer of workers 1..k, then the final marker, the final answer and the
// three problem files.
QStringList answerCleanupNames(int k);
// Deletes the named files of `folder`, passing over every failure.
void deleteQuietly(const QString &folder, const QStringList &names);

// ---- polling --------------------------------------------------------------

// The poll interval of the main program's answer poll and of the manager:
// 5000 ms. Test hook: the environment variable VARNEX_TEST_POLL_MS, when set
// to a positive number, replaces it so that tests need not wait.
int pollIntervalMs();

// A file of the temporary folder `folder`.
QString protocolPath(const QString &folder, const QString &name);

} // namespace varnex
