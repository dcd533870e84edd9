#pragma once

#include "toolkit/types.h"

#include <ostream>

// How the toolkit's values show in a failed check.
inline std::ostream &operator<<(std::ostream &out, const TRect &r)
{
    return out << "Rect(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
