// Which monitors of a full-screen run get a page of their own. A monitor
// whose area lies within another's (a laptop mirrored to a projector, an X
// screen that keeps its whole-screen monitor beside the two it was split
// into) would only get a window stacked under or over the larger one's:
// drawn for nobody, or hiding a page. Every front end asks here before it
// opens the run's windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace veska {

// A monitor's area on the desktop, in the window system's coordinates.
struct MonitorArea {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The monitors that get a page, as indices into the list they were chosen
// from.
struct PagedMonitors {
    // The monitor the run's own page covers (the page with the input, the
    // password check and the stored poem number): the primary, or, when the
    // primary lies within a larger monitor, the largest monitor holding it.
    std::size_t Primary = 0;
    // Every other monitor that lies within no other, in list order.
    std::vector<std::size_t> Others;
};

// `monitors` lists the primary first. A monitor whose area lies within
// another's gets no page: the larger one's page covers it. Of monitors with
// the same area (mirrored ones) the first in the list keeps the page. A
// monitor without an area gets none either (the run's own page aside). An
// empty list gives the primary index 0 and no others.
PagedMonitors MonitorsWithPages(std::span<const MonitorArea> monitors);

// The monitors of `monitors` (the primary first) that get a page, the run's
// own first and the others in list order: MonitorsWithPages over the areas
// `areaOf` gives them. Each front end feeds its own monitor type.
template <typename Monitor, typename AreaOf>
std::vector<Monitor> PagedInOrder(const std::vector<Monitor>& monitors, AreaOf areaOf) {
    std::vector<Monitor> paged;
    if (monitors.empty()) return paged;
    std::vector<MonitorArea> areas;
    areas.reserve(monitors.size());
    for (const Monitor& monitor : monitors)
        areas.push_back(areaOf(monitor));
    const PagedMonitors chosen = MonitorsWithPages(areas);
    paged.push_back(monitors[chosen.Primary]);
    for (std::size_t i : chosen.Others)
        paged.push_back(monitors[i]);
    return paged;
}

} // namespace veska
