#pragma once
// Which build of a helper program this file is compiled into: the targets of
// the 18-way worker and manager define VARNEX_EIGHTEEN_WAY, the 9-way ones
// do not. Only the helpers' mains include it.

#include "protocol/protocol.h"

namespace varnex {

#ifdef VARNEX_EIGHTEEN_WAY
inline constexpr Variant BuiltVariant = Variant::Eighteen;
#else
inline constexpr Variant BuiltVariant = Variant::Nine;
#endif

} // namespace varnex
