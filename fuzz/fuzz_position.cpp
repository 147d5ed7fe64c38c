// Position strings and painted facelets: an accepted string installs a
// position whose string is the input's letters and that Full Solve takes;
// once its tables are built (in the background) Full Solve answers it and
// the answer brings the cube home. A refusal always says something. The
// same bytes, read as painted facelets with unknowns, either fill in a
// valid position or say what is wrong.
#include "fuzzcommon.h"
#include "notation/install.h"
#include "notation/positionstring.h"
#include "solver/fullsolve.h"

#include <memory>

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    PositionCheck check;
    fuzz::acceptedStep("read", [&] { check = readPositionString(text); });
    if (!check.ok()) {
        if (positionProblemText(check.problem).isEmpty())
            std::abort();
    } else {
        fuzz::acceptedStep("install", [&] {
            auto model = std::make_unique<CubeModel>();
            installPosition(*model, check.state);
            QString letters;
            for (const QChar c : text)
                if (!c.isSpace())
                    letters += c.toUpper();
            if (writePositionString(model->POLY0) != letters)
                std::abort();
            if (!fullCubeSolvable(check.state))
                std::abort();
            if (fuzz::fullSolveReady())
                fuzz::solveHome(*model);
        });
    }

    // Painting: '.' or '?' is unknown.
    if (text.size() >= FaceletCount) {
        FaceletColours colours{};
        for (int i = 0; i < FaceletCount; ++i)
            colours[i] = int8_t(faceOfLetter(text[i]));
        PositionCheck painted;
        fuzz::acceptedStep("paint", [&] { painted = checkFacelets(colours); });
        if (painted.ok()) {
            for (int8_t c : painted.colours)
                if (c < 1 || c > 6)
                    std::abort();
            const PositionCheck again = checkFacelets(painted.colours);
            if (!again.ok() || !(again.state == painted.state) || again.filled)
                std::abort();
        } else if (positionProblemText(painted.problem).isEmpty()) {
            std::abort();
        }
    }
    return 0;
}
