/*
 * Looks up which way a face points after its layer makes a quarter turn, from a constant table
 * whose two rows per axis undo each other.
 */
#include "turn/turnengine.h"

#include "common/messages.h"

namespace varnex {

int facerotationset(int axis, int direction, int face)
{
    // Rows: axis and direction (-1 then +1); columns: old face direction 1..6.
    static constexpr int Table[3][2][7] = {
        {{0, 5, 2, 6, 4, 3, 1}, {0, 6, 2, 5, 4, 1, 3}},
        {{0, 4, 1, 2, 3, 5, 6}, {0, 2, 3, 4, 1, 5, 6}},
        {{0, 1, 6, 3, 5, 2, 4}, {0, 1, 5, 3, 6, 4, 2}},
    };
    // Column 0 of the table is filler, so face 0 is refused as well.
    if (axis < 1 || axis > 3 || (direction != -1 && direction != 1) || face < 1 || face > 6)
        internalError(QStringLiteral("face_rotation_set"));
    // Axis 2, direction +1, face 4 reads Table[1][1][4] = 1; direction -1 takes 1 back to 4.
    return Table[axis - 1][direction == 1 ? 1 : 0][face];
}

} // namespace varnex
