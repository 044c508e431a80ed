// Room ahead in the renderer's working polylines. A polyline alone grows by
// 128 vertices whenever it is full, so filling one vertex by vertex copies it
// over and over: quadratic in its length.
#pragma once

#include "pline/Plines.h"

#include <algorithm>

namespace veska {

// Makes room for `more` vertices beyond Count, doubling the capacity when it
// grows at all, as a vector does.
inline void Reserve(TPline& pline, double more) {
    const double needed = pline.Count() + more;
    if (!(needed > pline.Capacity())) return;
    const double wanted = std::min(std::max(needed, 2.0 * pline.Capacity()),
                                   static_cast<double>(TPline::kMaxCapacity));
    if (wanted > pline.Capacity()) pline.SetCapacity(static_cast<std::int32_t>(wanted));
}

} // namespace veska
