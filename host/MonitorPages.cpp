#include "host/MonitorPages.h"

namespace veska {

namespace {

bool HasArea(const MonitorArea& m) {
    return m.Width > 0 && m.Height > 0;
}

// Edges in 64 bits: a far-off monitor's right edge may pass the 32-bit range.
bool Within(const MonitorArea& inner, const MonitorArea& outer) {
    return inner.X >= outer.X && inner.Y >= outer.Y &&
           std::int64_t{inner.X} + inner.Width <= std::int64_t{outer.X} + outer.Width &&
           std::int64_t{inner.Y} + inner.Height <= std::int64_t{outer.Y} + outer.Height;
}

std::int64_t Size(const MonitorArea& m) {
    return std::int64_t{m.Width} * m.Height;
}

// Monitor `i` lies within a larger one, or is the later of two of one area.
bool Covered(std::span<const MonitorArea> monitors, std::size_t i) {
    for (std::size_t j = 0; j < monitors.size(); ++j) {
        if (j == i || !HasArea(monitors[j]) || !Within(monitors[i], monitors[j])) continue;
        if (Size(monitors[j]) > Size(monitors[i]) || j < i) return true;
    }
    return false;
}

} // namespace

PagedMonitors MonitorsWithPages(std::span<const MonitorArea> monitors) {
    PagedMonitors paged;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (HasArea(monitors[i]) && !Covered(monitors, i)) kept.push_back(i);
    if (!monitors.empty() && HasArea(monitors[0])) {
        // Containment is transitive, so a covered primary lies within one of
        // the kept monitors; the largest of them (the first of equals) takes
        // its page.
        bool found = false;
        for (std::size_t k : kept) {
            if (!Within(monitors[0], monitors[k])) continue;
            if (!found || Size(monitors[k]) > Size(monitors[paged.Primary])) paged.Primary = k;
            found = true;
        }
    }
    for (std::size_t k : kept)
        if (k != paged.Primary) paged.Others.push_back(k);
    return paged;
}

} // namespace veska
