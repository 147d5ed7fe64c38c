#pragma once
// One worker run: read the problem, search one branch of the first turn,
// write the answer, then the marker.

#include "protocol/protocol.h"

#include <QStringList>

namespace varnex {

// `arguments` are the command-line items after the program name. They are
// joined with single blanks and split again, so that the items are found
// the same way whatever blanks the caller used. Returns the exit status:
// 0 after the answer and the marker are written; otherwise a message went to
// the message handler and no marker exists. A command line that does not
// split or names no mode is an internal error ("item_split", "main").
int runWorker(Variant variant, const QStringList &arguments);

} // namespace varnex
