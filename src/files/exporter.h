#pragma once
// Export: the turn history in a numeric turn notation, filled into a
// template of record text.

#include "model/cubemodel.h"

#include <QByteArray>
#include <QString>
#include <span>

namespace varnex {

inline constexpr char ExportTemplateFileName[] = "$vcube.$$$";   // working folder
inline constexpr char ExportFileName[] = "$vcube.txt";           // temporary folder

// "layer index, axis code, direction code" of one history row: for x and z
// the layer index runs 0..2 from layer -1 to +1, for y from +1 to -1, and the
// y axis writes its direction code the other way round. Empty for a triple
// outside the turn notation.
QString exportTurnLine(const TurnTriple &turn);

// Every template value becomes one output line; a value starting with "$ "
// becomes the turn lines of rows, first turn first. Lines end with CR LF.
QByteArray fillExportTemplate(const QByteArray &templateText, std::span<const TurnTriple> rows);

} // namespace varnex
