#pragma once
// The portable core's rectangles and the system's, one into the other.
#include "core/Geometry.h"
#include "fw/Geometry.h"

inline CRect FromCore(const qcore::Rect& rc)
{
    return CRect(rc.left, rc.top, rc.right, rc.bottom);
}

inline qcore::Rect ToCore(const RECT& rc)
{
    return { static_cast<int>(rc.left), static_cast<int>(rc.top), static_cast<int>(rc.right), static_cast<int>(rc.bottom) };
}
