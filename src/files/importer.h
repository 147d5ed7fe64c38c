#pragma once
// Import: turn lists in face-letter notation ("R U' F2 B'2"), checked token
// by token, and the main program's blank-separated item splitter.

#include "model/cubemodel.h"

#include <QString>
#include <optional>
#include <vector>

namespace varnex {

// Tokens and turns one check takes at most.
inline constexpr int ImportTokenMax = 300;
inline constexpr int ImportTurnMax = 300;

// IT_split_N: splits text at separator into tokens[1..n]. n is the most
// tokens wanted on entry and the number stored on return; tokens[0] is
// unused and tokens.size() - 1 is the array's upper bound. Runs of the
// separator separate nothing; tokens beyond n are ignored. Returns the
// failure flag: 1 (nothing touched) when n <= 0, the text or the separator
// is empty, or the array is too small; else 0.
int IT_split_N(int &n, const QString &text, const QString &separator, std::vector<QString> &tokens);

// The quarter turn of a face letter F, B, R, L, U or D (upper case only).
std::optional<TurnTriple> faceTurn(QChar letter);

// The outcome of "check".
struct ImportCheck {
    enum class Status {
        Ok,         // turns holds the entered turns, in order
        Invalid,    // message is the user's mistake, shown with the title "error"
        Internal,   // message is the place of an internal error
    };
    Status status = Status::Ok;
    QString message;
    std::vector<TurnTriple> turns;
};

// Checks a whole text: "invalid data(null)" for an empty text, then each
// token for its face, its length and its direction or double mark, in that
// order; the first bad token decides. More than ImportTurnMax turns are
// refused with a message rather than cut short.
ImportCheck checkImportText(const QString &text);

// The history rows that make Backward perform the entered turns in order:
// row 1 is the inverse of the last turn, row n the inverse of the first.
std::vector<TurnTriple> importHistoryRows(const std::vector<TurnTriple> &turns);

} // namespace varnex
