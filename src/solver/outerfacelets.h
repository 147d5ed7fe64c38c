#pragma once
// The 54 outer facelets of the cube in one fixed order: by x, then y, then
// z, then face direction, each rising.

#include "model/cubemodel.h"

namespace varnex {

// Calls visit(x, y, z, face) for each outer facelet in that order.
template <class Visit>
void forEachOuterFacelet(Visit visit)
{
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                for (int face = 1; face <= 6; ++face)
                    if (isOuterFace(face, x, y, z))
                        visit(x, y, z, face);
}

} // namespace varnex
