// The application of a page drawn offscreen: there are no events to wait for
// and nobody to wait on, so every wait returns at once and the page is drawn
// as fast as it goes. The clocks are the real ones.
#pragma once

#include "ports/Application.h"
#include "ports/Screen.h"

namespace veska {

class OffscreenApplication : public Application {
public:
    // `page` stands in for the primary screen.
    explicit OffscreenApplication(ScreenSize page) : page_(page) {}
    void ProcessPendingEvents() override {}
    void WaitForEvents(std::int64_t) override {}
    std::int64_t NowMicroseconds() override;
    std::uint32_t TickCount() override;
    ScreenSize PrimaryScreenSize() override { return page_; }

private:
    ScreenSize page_;
};

} // namespace veska
