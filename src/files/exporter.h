#pragma once
// Export: the turn history in a numeric turn notation, filled into a
// template of record text.

#include "model/cubemodel.h"

#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

namespace varnex {

inline constexpr char ExportTemplateFileName[] = "$vcube.$$$";   // working folder
inline constexpr char ExportFileName[] = "$vcube.txt";           // temporary folder

// "layer index, axis code, direction code" of one history row: for x and z
// the layer index runs 0..2 from layer -1 to +1, for y from +1 to -1, and the
// y axis writes its direction code the other way round. Empty for a triple
// outside the turn notation.
QString exportTurnLine(const TurnTriple &turn);

// The values of a template, byte for byte as they stand, whatever the
// template's encoding. Every comma and every line end (CR LF, CR or LF) ends
// exactly one value, so a blank line, a comma at the end of a line and the
// middle of "a,,b" each hold an empty value; blanks (space, tab) before a
// value are skipped; a value in double quotes loses its quotes and keeps its
// commas and line ends, and what follows its closing quote up to the next
// separator is dropped. The end of the file ends a last value only when
// something (not blanks alone) stands before it.
std::vector<QByteArray> exportTemplateValues(const QByteArray &templateText);

// The largest export written: a template whose result would be larger is
// refused as a whole (each placeholder writes the whole history again).
inline constexpr qsizetype ExportSizeLimit = 10 * 1024 * 1024;

// The size of the export of `templateText` with `rows`, counted without
// building it; stops counting once it passes `limit`.
qsizetype exportSize(const QByteArray &templateText, std::span<const TurnTriple> rows, qsizetype limit = ExportSizeLimit);

// Every template value becomes one output line, written as it stands (an
// empty value gives an empty line); a value starting with "$ " becomes the
// turn lines of rows, first turn first. Lines end with CR LF.
QByteArray fillExportTemplate(const QByteArray &templateText, std::span<const TurnTriple> rows);

} // namespace varnex
