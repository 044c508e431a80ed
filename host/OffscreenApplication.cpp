#include "host/OffscreenApplication.h"

#include <chrono>

namespace veska {

std::int64_t OffscreenApplication::NowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t OffscreenApplication::TickCount() {
    // The counter wraps like the system's, which the page cycle expects.
    return static_cast<std::uint32_t>(NowMicroseconds() / 1000);
}

} // namespace veska
