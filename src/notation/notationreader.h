#pragma once
// Reads a turn sequence in standard cube notation into the program's turns.
//
// Accepted: the faces U D F B R L; wide turns Uw .. Lw and the same as
// lower-case letters u d f b r l; the slices M E S; the rotations x y z
// (also X Y Z); each followed by an amount: nothing (a clockwise quarter),
// 2, 3, a prime (' or the typographic ’ ‘ ′) for counter-clockwise, or a
// number with a prime (2', 3' and also '2). Groups in parentheses repeat
// with a count right after ")": (R U R' U')3, and a prime after the group
// inverts it. Blanks, line breaks, commas (also "，" and "、") and "//"
// comments to the end of the line separate; elements may also follow one
// another without a separator ("RUR'U'").
//
// Lengths are the program's quarter turns after expansion: R2 = 2, Rw = 2,
// M = 1, x = 3, x2 = 6. Groups nest at most NotationNestingMax deep, repeat
// counts are 1..NotationRepeatMax, and the expanded length is checked
// before anything is expanded.

#include "model/cubemodel.h"

#include <QString>
#include <optional>
#include <vector>

namespace varnex {

constexpr int NotationNestingMax = 8;
constexpr int NotationRepeatMax = 99;
constexpr int NotationTurnMax = 100000;

struct NotationError {
    enum class Kind {
        UnknownToken,   // no element of the notation
        BadAmount,      // an element with an amount other than 1, 2, 3 (and ')
        StraySuffix,    // an amount or a prime after nothing
        UnopenedGroup,  // ")" without "("
        UnclosedGroup,  // "(" without ")"
        TooDeep,        // "(" deeper than NotationNestingMax
        BadRepeat,      // a repeat count outside 1..NotationRepeatMax
        TooLong,        // more than NotationTurnMax turns after expansion
    };
    Kind kind = Kind::UnknownToken;
    QString token;      // the text of the token, as typed
    int line = 0;       // from 1
    int column = 0;     // from 1, in characters
    friend bool operator==(const NotationError &, const NotationError &) = default;
};

// The message of an error, in the language of the program's translation.
QString notationErrorText(const NotationError &error);

struct NotationRead {
    std::vector<TurnTriple> turns;      // empty when there is an error
    std::optional<NotationError> error; // the first error in reading order
};

NotationRead readNotation(const QString &text);

} // namespace varnex
